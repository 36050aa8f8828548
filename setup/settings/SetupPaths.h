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

    /** What the setup keeps beside a file it replaces: the new bytes being written, the
        lock of the settings file's saves, and an older file that is not merged (numbered
        "VYR.settings(2).setup_keptfile" and on). The installer names its own files so too. */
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
