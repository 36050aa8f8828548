/*
 * Locates the manual's target as the payload's install name beside the settings file for all users
 * or for this user; an empty File when that settings file cannot be opened.
 */
#include "ManualFiles.h"
#include "SettingsFile.h"
#include "SetupPayload.h"

namespace
{
    juce::File getManualFileBesideSettings (bool commonToAllUsers)
    {
        std::unique_ptr<SafePropertiesFile> settings (openSettingsFile (commonToAllUsers));

        if (settings == nullptr)
            return {};

        return settings->getFile().getParentDirectory().getChildFile (SetupPayload::manualPdfInstallName);
    }
}

juce::File getCommonManualFile()    { return getManualFileBesideSettings (true); }
juce::File getUserManualFile()      { return getManualFileBesideSettings (false); }
