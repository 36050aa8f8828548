#pragma once

#include "InstallLog.h"

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

class SafePropertiesFile;

/** Which plug-in bundle goes into a folder; a row may have neither switched on. */
enum class PluginFormat
{
    none,
    audioUnit,
    vst
};

/**
    A folder as the user wrote it in a chooser. Only a full path names a folder: the
    chooser would resolve an empty or relative text against the program's working
    directory, a folder that the user never chose.
*/
struct ChosenFolder
{
    ChosenFolder() = default;
    ChosenFolder (const juce::File& folder) : text (folder.getFullPathName()) {}
    explicit ChosenFolder (const juce::String& chooserText) : text (chooserText) {}

    bool isEmpty() const            { return text.isEmpty(); }
    bool isFullPath() const         { return juce::File::isAbsolutePath (text); }
    juce::File getFolder() const    { jassert (isFullPath()); return juce::File (text); }

    juce::String text;
};

/** One chosen plug-in folder. A row that the user left blank has an empty folder. */
struct InstallationRow
{
    ChosenFolder folder;
    PluginFormat format = PluginFormat::none;
};

/** What the user chose on the page before clicking "Install". */
struct InstallationChoices
{
    std::vector<InstallationRow> rows;      ///< in display order
    ChosenFolder impulseFolder;
    bool copyFactoryLibrary = true;
};

/**
    One installation: unpacks the plug-in bundles into the chosen folders, records them
    in the settings file, copies the manual, creates the impulse folder and writes the
    factory impulse library, keeping the user presets of older copies.

    Every step reports through the log; the first failing step logs its error and ends
    the installation, leaving in place what was done before it. An installation talks
    to its surroundings only through the InstallationSurroundings it is given.
*/
class Installation final
{
public:
    Installation (InstallationChoices choicesToInstall, InstallationSurroundings& surroundings);

    /** Runs the whole installation; true only when every step succeeded. */
    bool install();

    /** Appends one line to the log and lets the surroundings keep up; an error is also shown. */
    void log (const juce::String& text, bool isError);

    /** Replaces the target file by the given bytes. */
    bool writeFile (const juce::File& target, const char* data, int size);

    /** Unpacks a zip archive held in memory into the folder; false when a write-access check refused it. */
    bool installPluginZip (const char* data, int size, const juce::File& folder);

    /** Writes one factory impulse file, keeping the user presets of an older copy. */
    bool writeImpulseFile (const juce::File& target, const char* bytes, int size);

private:
    bool installRows (SafePropertiesFile& userSettings, int& numInstalled);
    bool installRow (const InstallationRow& row, int index, SafePropertiesFile& userSettings);
    bool createMissingFolder (const juce::File& folder);
    bool installBundle (const char* zip, int zipSize, const juce::File& folder,
                        SafePropertiesFile& userSettings, const juce::String& typeKey, const char* typeValue);
    bool recordInstallation (int numInstalled, SafePropertiesFile& userSettings, SafePropertiesFile& commonSettings);
    bool record (SafePropertiesFile& settings, const juce::String& key, const juce::var& value);
    bool installManual();
    bool createImpulseFolder();
    bool installFactoryLibrary();
    bool failToCreateImpulseFolder (const juce::String& reason);
    bool fail (const juce::String& message);

    const InstallationChoices choices;
    const juce::File impulseFolder;         ///< empty unless the chosen one is a full path
    const InstallLog installLog;
    InstallationSurroundings& surroundings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Installation)
};
