#pragma once

#include "SafePropertiesFile.h"

/** The keys and type values of the settings file; key names are matched without regard to case. */
namespace SettingsKeys
{
    constexpr const char* defaultImpulsePath       = "DEFAULT_IMPULSE_PATH";
    constexpr const char* numberInstalledLocations = "Number_Installed_Locations_N_";
    constexpr const char* installedLocationPrefix  = "Installed_Location_N_";   // + decimal index
    constexpr const char* installedTypePrefix      = "Installed_Type_N_";       // + decimal index
    constexpr const char* touch                    = "touch";

    constexpr const char* audioUnitTypeValue = "AU32_N_";
    constexpr const char* vstTypeValue       = "MacVST32_N_";

    inline juce::String installedLocation (int index)  { return installedLocationPrefix + juce::String (index); }
    inline juce::String installedType (int index)      { return installedTypePrefix + juce::String (index); }
}

/**
    Opens the setup's settings file, "~/Music/Audio Music Apps/VYR Audio Tools/VYR.settings".
    Both flag values open that same file; with false a settings file left at the earlier
    location ("~/Library/Preferences/<bundle identifier>/VYR.settings") is first moved there.

    Never returns null; the caller owns the result. Every change is saved at once, a failed
    save leaves the previous file intact, and objects open on the file at the same time, in
    this process or in other setups, keep each other's keys (see SafePropertiesFile).
*/
SafePropertiesFile* openSettingsFile (bool commonToAllUsers);
