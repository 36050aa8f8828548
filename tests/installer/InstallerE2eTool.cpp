// The end-to-end test's door into the impulse-file library, as a user's plug-in would
// store a preset:
//   installer_preset_tool set <file> <name> <data>   adds or replaces the preset and saves
//   installer_preset_tool get <file> <name>          prints the preset's data
// Exits with 1 when the file cannot be loaded or saved, or the preset is missing.

#include "VYR_ImpulseFile.h"

#include <iostream>

namespace
{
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
}

int main (int argc, char** argv)
{
    const juce::StringArray args (argv + 1, argc - 1);

    if (args.size() == 4 && args[0] == "set")
        return setPreset (args[1], args[2], args[3]);

    if (args.size() == 3 && args[0] == "get")
        return printPreset (args[1], args[2]);

    std::cerr << "usage: installer_preset_tool set <file> <name> <data> | get <file> <name>" << std::endl;
    return 2;
}
