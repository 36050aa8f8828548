#pragma once

/**
    The fixed places of the setup. A path that begins with "~" lies in the user's home
    folder; juce::File puts the home folder in when it is built from the text.
*/
namespace SetupPaths
{
    /** The application's reverse-domain identifier; it names the folder of the earlier settings file. */
    constexpr const char* bundleIdentifier = "com.vyraudiotools.VYRSetup";

    constexpr const char* settingsFile          = "~/Music/Audio Music Apps/VYR Audio Tools/VYR.settings";
    constexpr const char* earlierSettingsFolder = "~/Library/Preferences";

    constexpr const char* defaultImpulseFolder   = "~/Music/Audio Music Apps/VYR Audio Tools/VYR Impulses";
    constexpr const char* defaultAudioUnitFolder = "~/Library/Audio/Plug-Ins/Components";
    constexpr const char* defaultVstFolder       = "~/Library/Audio/Plug-Ins/VST";

    /** Searched at start-up for bundles of an earlier installation. */
    constexpr const char* systemPluginFolder = "/Library/Audio/Plug-Ins";
    constexpr const char* earlierVstBundle       = "VYR2.vst";
    constexpr const char* earlierAudioUnitBundle = "VYR2.component";
}
