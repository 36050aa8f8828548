// Writes the settings fuzz target's seeds with JUCE's own juce::PropertiesFile, in each
// of its forms: binary, compressed binary and XML, each with the setup's keys, a value
// that is itself XML, text beyond ASCII, an empty value and two spellings of one key.
// Usage: settings_fuzz_seed_writer <folder>
#include <juce_data_structures/juce_data_structures.h>

#include <iostream>

namespace
{
    void writeSeed (const juce::File& folder, const char* name, juce::PropertiesFile::StorageFormat format)
    {
        const auto file = folder.getChildFile (name);
        file.deleteFile();

        juce::PropertiesFile::Options options;
        options.ignoreCaseOfKeyNames = true;
        options.millisecondsBeforeSaving = -1;
        options.storageFormat = format;

        juce::PropertiesFile settings (file, options);
        settings.setValue ("DEFAULT_IMPULSE_PATH", "/Users/me/Music/Audio Music Apps/VYR Audio Tools/VYR Impulses");
        settings.setValue ("Number_Installed_Locations_N_", 2);
        settings.setValue ("Installed_Location_N_0", "/Library/Audio/Plug-Ins/Components");
        settings.setValue ("Installed_Type_N_0", "AU32_N_");
        settings.setValue ("installed_location_n_1", juce::String (juce::CharPointer_UTF8 ("/Users/J\xc3\xb6rg/VST \xe2\x80\x93 & <mine>")));
        settings.setValue ("INSTALLED_TYPE_N_1", "MacVST32_N_");
        settings.setValue ("touch", "");

        juce::XmlElement state ("STATE");
        state.setAttribute ("gain", 0.5);
        settings.setValue ("state", &state);
        settings.save();
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: settings_fuzz_seed_writer <folder>\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    writeSeed (folder, "binary.settings", juce::PropertiesFile::storeAsBinary);
    writeSeed (folder, "compressed.settings", juce::PropertiesFile::storeAsCompressedBinary);
    writeSeed (folder, "xml.settings", juce::PropertiesFile::storeAsXML);
    return 0;
}
