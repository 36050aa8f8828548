#pragma once

#include "SettingsFileSnapshot.h"

#include <juce_data_structures/juce_data_structures.h>

/**
    A set of keys kept in a binary juce::PropertiesFile, every change saved at once, safely:

    - the file is read by the program's own code, never by JUCE's loader: anything in its
      place that is not a regular file in one of JUCE's forms counts as no file at all,
      and reading never blocks (see SettingsFileSnapshot);
    - each save writes only the keys that this object changed since its last save, on top
      of what the file holds at that moment, so that objects open on one file, in one
      process or in several, never drop each other's keys. The options' process lock makes
      each read-merge-write one step among processes;
    - a failed save leaves the previous file as it was: the new content goes into a
      temporary sibling ("VYR.settings.setup_tempfile"), every write and the final sync are
      checked, and one atomic rename puts it in place;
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
        key already holds that text. */
    void setValue (const juce::String& key, const juce::var& value);

    const juce::File& getFile() const noexcept     { return file; }

    /** Writes the changes not yet saved; true when the file now holds them (or there were none). */
    bool saveChanges();

    /** Replaces target by the bytes through a checked temporary sibling and one atomic rename;
        a sibling left by an earlier save that was cut short is removed first. */
    static bool writeAtomically (const juce::File& target, const juce::MemoryBlock& bytes);

private:
    bool mergeAndWrite();

    const juce::File file;
    const juce::PropertiesFile::Options options;
    SettingsFileSnapshot onDisk;
    SettingsEntries entries;
    SettingsEntries unsavedChanges;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SafePropertiesFile)
};
