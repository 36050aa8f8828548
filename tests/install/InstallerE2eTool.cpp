// The end-to-end test's hands and eyes inside the installed files:
//
//   installer_e2e_tool check-installed <AU folder> <VST folder> <impulse folder> <manual>
//       compares the unpacked bundles, the factory files and the manual with the
//       payload table, byte for byte; prints each difference
//   installer_e2e_tool settings <settings file>
//       prints the number of keys, then "key=value" per line, as JUCE reads the file
//   installer_e2e_tool set-preset <impulse file> <name> <data>
//       stores a preset through the impulse-file library, as the user's plug-in would
//   installer_e2e_tool get-preset <impulse file> <name>
//       prints the preset's data
//   installer_e2e_tool unpack <au|vst> <folder>
//       unpacks a payload bundle as the installation does, and nothing else: a
//       program of its own that a test can kill at any system call
//   installer_e2e_tool install-library <impulse folder>
//       writes the ten factory files, merging user presets, as the installation does
//       with the library toggle on, and nothing else; errors go to stderr
//
// Exits with 0 on success, 1 on a difference or a missing preset, 2 on a usage error.

#include "Installation.h"
#include "PluginArchive.h"
#include "TestSupport.h"
#include "SetupPayload.h"
#include "VYR_ImpulseFile.h"

#include <juce_data_structures/juce_data_structures.h>
#include <iostream>

namespace
{
    bool holdsBytes (const juce::File& file, const char* data, int size)
    {
        juce::MemoryBlock actual;

        if (file.existsAsFile() && file.loadFileAsData (actual) && actual == juce::MemoryBlock (data, (size_t) size))
            return true;

        std::cout << "differs from the payload: " << file.getFullPathName() << std::endl;
        return false;
    }

    bool holdsBundle (const juce::File& folder, const char* zipData, int zipSize)
    {
        const auto differences = TestSupport::findBundleDifferences (folder, zipData, zipSize);

        for (auto& entry : differences)
            std::cout << "differs from the payload: " << folder.getChildFile (entry).getFullPathName() << std::endl;

        return differences.isEmpty();
    }

    int checkInstalled (const juce::StringArray& args)
    {
        bool same = holdsBundle (juce::File (args[1]), SetupPayload::auPluginZip, SetupPayload::auPluginZipSize);
        same = holdsBundle (juce::File (args[2]), SetupPayload::vstPluginZip, SetupPayload::vstPluginZipSize) && same;

        for (auto& factoryFile : SetupPayload::factoryImpulseFiles)
            same = holdsBytes (juce::File (args[3]).getChildFile (factoryFile.installName), factoryFile.data, factoryFile.size) && same;

        same = holdsBytes (juce::File (args[4]), SetupPayload::manualPdf, SetupPayload::manualPdfSize) && same;
        return same ? 0 : 1;
    }

    int printSettings (const juce::String& path)
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsBinary;
        options.ignoreCaseOfKeyNames = true;
        options.doNotSave = true;
        juce::PropertiesFile settings (juce::File (path), options);
        const auto& keys = settings.getAllProperties();

        std::cout << keys.size() << std::endl;

        for (int i = 0; i < keys.size(); ++i)
            std::cout << keys.getAllKeys()[i] << "=" << keys.getAllValues()[i] << std::endl;

        return 0;
    }

    int setPreset (const juce::String& path, const juce::String& name, const juce::String& data)
    {
        VYR_ImpulseFile file;

        if (! file.load (path))
            return 1;

        file.setPreset (name, data);
        return file.save (path) ? 0 : 1;
    }

    int printPreset (const juce::String& path, const juce::String& name)
    {
        VYR_ImpulseFile file;

        if (! file.load (path) || ! file.getPresetNames().contains (name, true))
            return 1;

        std::cout << file.getPresetData (name) << std::endl;
        return 0;
    }

    int unpack (const juce::String& format, const juce::String& folder)
    {
        const bool audioUnit = format == "au";
        PluginArchive archive (audioUnit ? SetupPayload::auPluginZip : SetupPayload::vstPluginZip,
                               audioUnit ? SetupPayload::auPluginZipSize : SetupPayload::vstPluginZipSize);
        return archive.unpackInto (juce::File (folder)) ? 0 : 1;
    }

    /** No window and no waiting: errors to stderr, every missing folder created. */
    class QuietSurroundings final : public InstallationSurroundings
    {
    public:
        void appendLogLine (const juce::String&) override           {}
        void showError (const juce::String& text) override          { std::cerr << text << std::endl; }
        void pump (int) override                                    {}
        bool askToCreateFolder (const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return true; }
    };

    int installLibrary (const juce::String& folder)
    {
        QuietSurroundings surroundings;
        Installation installation ({ {}, juce::File (folder), true }, surroundings);

        for (auto& factoryFile : SetupPayload::factoryImpulseFiles)
            if (! installation.writeImpulseFile (juce::File (folder).getChildFile (factoryFile.installName),
                                                 factoryFile.data, factoryFile.size))
                return 1;

        return 0;
    }
}

int main (int argc, char** argv)
{
    const juce::StringArray args (argv + 1, argc - 1);
    const auto command = args[0];

    if (command == "check-installed" && args.size() == 5)   return checkInstalled (args);
    if (command == "settings" && args.size() == 2)          return printSettings (args[1]);
    if (command == "set-preset" && args.size() == 4)        return setPreset (args[1], args[2], args[3]);
    if (command == "get-preset" && args.size() == 3)        return printPreset (args[1], args[2]);
    if (command == "unpack" && args.size() == 3)            return unpack (args[1], args[2]);
    if (command == "install-library" && args.size() == 2)   return installLibrary (args[1]);

    std::cerr << "usage: installer_e2e_tool check-installed <AU folder> <VST folder> <impulse folder> <manual>\n"
                 "     | settings <file> | set-preset <file> <name> <data> | get-preset <file> <name>\n"
                 "     | unpack <au|vst> <folder> | install-library <impulse folder>" << std::endl;
    return 2;
}
