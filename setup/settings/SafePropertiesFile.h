#pragma once

#include <juce_data_structures/juce_data_structures.h>

/**
    A binary juce::PropertiesFile whose every change is saved at once, safely:

    - a failed save leaves the previous file as it was: the new content goes into a
      temporary sibling, every write and the final flush are checked, and one atomic
      rename puts it in place;
    - each save writes only the keys that this object changed (set or removed) since
      its last save, on top of what the file holds at that moment, so that several
      objects open on one file never drop each other's keys.

    The keys in memory stay this object's own copy, loaded once when it is created.
    Call saveChanges() rather than the base class's save(), which is not virtual and
    writes the whole copy without these guarantees.
*/
class SafePropertiesFile final : public juce::PropertiesFile
{
public:
    /** Options must ask for binary storage; doNotSave and millisecondsBeforeSaving are honoured as "never" and "at once". */
    SafePropertiesFile (const juce::File& file, const Options& optionsToUse);
    ~SafePropertiesFile() override;

    /** Writes the changes not yet saved; true when the file now holds them (or there were none). */
    bool saveChanges();

    /** Replaces target by the bytes through a checked temporary sibling and one atomic rename. */
    static bool writeAtomically (const juce::File& target, const juce::MemoryBlock& bytes);

protected:
    void propertyChanged() override;

private:
    juce::StringPairArray mergeChangesInto (juce::StringPairArray onDisk);
    juce::StringPairArray readFileAsItIsNow() const;

    const bool savingAllowed;
    juce::StringPairArray lastSaved;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SafePropertiesFile)
};
