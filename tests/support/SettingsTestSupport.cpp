/*
 * Gives the settings file's fixed path under the current HOME and stores key/value pairs through
 * openSettingsFile in list order, without checking the results.
 */
#include "TestSupport.h"

#include "SettingsFile.h"

namespace TestSupport
{
    juce::File settingsFile()
    {
        return juce::File ("~/Music/Audio Music Apps/VYR Audio Tools/VYR.settings");
    }

    void storeSettings (std::initializer_list<std::pair<const char*, juce::String>> entries)
    {
        std::unique_ptr<SafePropertiesFile> settings (openSettingsFile (false));

        for (auto& [key, value] : entries)
            settings->setValue (key, value);
    }
}
