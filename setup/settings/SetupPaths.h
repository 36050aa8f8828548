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

    /** What the settings file's saves keep beside it, named as the installer names its own:
        the file being written, the lock of its saves, and a file that could not be read
        (numbered "VYR.settings(2).setup_keptfile" and on). */
    constexpr const char* temporaryFileSuffix = ".setup_tempfile";
    constexpr const char* lockFileSuffix      = ".setup_lockfile";
    constexpr const char* keptFileSuffix      = ".setup_keptfile";

    constexpr const char* defaultImpulseFolder   = "~/Music/Audio Music Apps/VYR Audio Tools/VYR Impulses";
    constexpr const char* defaultAudioUnitFolder = "~/Library/Audio/Plug-Ins/Components";
    constexpr const char* defaultVstFolder       = "~/Library/Audio/Plug-Ins/VST";

    /** Searched at start-up for bundles of an earlier installation. */
    constexpr const char* systemPluginFolder = "/Library/Audio/Plug-Ins";
    constexpr const char* earlierVstBundle       = "VYR2.vst";
    constexpr const char* earlierAudioUnitBundle = "VYR2.component";
}
