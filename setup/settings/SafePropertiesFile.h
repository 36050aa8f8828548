#pragma once

#include "SettingsFileSnapshot.h"

#include <juce_data_structures/juce_data_structures.h>

/**
    A set of keys kept in a binary juce::PropertiesFile, every change saved at once, safely:

    - the file is read by the program's own code, never by JUCE's loader: anything in its
      place that is not a regular file counts as no file at all, and reading never blocks
      (see SettingsFileSnapshot);
    - a regular file that is there but cannot be read (its rights, a form this reader
      refuses) is never written over: the first save moves it aside as
      "VYR.settings.setup_keptfile" (numbered "VYR.settings(2).setup_keptfile" and on);
    - each save writes only the keys that this object changed since its last save, on top
      of what the file holds at that moment, so that objects open on one file, in one
      process or in several, never drop each other's keys. A lock beside the file makes
      each read-merge-write one step among processes (see SettingsFileLock); a save that
      cannot take it fails. The options' process lock is not used;
    - a failed save leaves the previous file as it was: the new content goes into a
      temporary sibling ("VYR.settings.setup_tempfile"), every write and the final sync are
      checked, and one atomic rename puts it in place. Such a file left by a save that was
      cut short is removed when the file is next opened;
    - keys are found in constant time, a save costs time linear in the file's size, and
      the file is read again only when someone else has changed it since this object last
      read or wrote it.

    Keys are matched without regard to case, as juce::PropertySet matches them, and the
    getters and setters behave as its own. The keys in memory stay this object's own copy,
    loaded once when it is created.
*/
class SafePropertiesFile final
{
public:
    /** Options must ask for binary storage and case-blind keys; doNotSave and
        millisecondsBeforeSaving are honoured as "never" and "at once". */
    SafePropertiesFile (const juce::File& file, const juce::PropertiesFile::Options& options);

    juce::String getValue (const juce::String& key, const juce::String& defaultValue = {}) const;
    int getIntValue (const juce::String& key, int defaultValue = 0) const;
    bool containsKey (const juce::String& key) const;

    /** This object's keys and values. */
    const SettingsEntries& getEntries() const noexcept     { return entries; }

    /** Stores the value as text (an integer as decimal text) and saves at once, unless the
        key already holds that text and nothing is left unsaved. The result of that save:
        ok when the file holds every change, or when saving is off. */
    juce::Result setValue (const juce::String& key, const juce::var& value);

    const juce::File& getFile() const noexcept     { return file; }

    /** Writes the changes not yet saved; ok when the file now holds them (or there were none),
        else the cause, with the path it concerns. */
    juce::Result saveChanges();

    /** Replaces target by the bytes through a checked temporary sibling and one atomic rename;
        a sibling left by an earlier save that was cut short is removed first. */
    static bool writeAtomically (const juce::File& target, const juce::MemoryBlock& bytes);

private:
    juce::Result mergeAndWrite();
    void removeLeftoverTemporaryFile();

    const juce::File file;
    const juce::PropertiesFile::Options options;
    SettingsFileSnapshot onDisk;
    SettingsEntries entries;
    SettingsEntries unsavedChanges;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SafePropertiesFile)
};
