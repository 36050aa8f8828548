#pragma once

#include "InstallLog.h"
#include "LoggedFileWriter.h"

class VYR_ImpulseFile;

/**
    Puts one factory impulse file in place without losing the user presets that an
    older copy of it holds: back the older file up, read its presets, write the new
    bytes, add every older preset that the new file lacks, save only when something
    was added, and drop the backup. Every step reports in the installation log.

    On any failure past the backup, the user's file survives whole as the backup.
*/
class FactoryImpulseFileMerge final
{
public:
    explicit FactoryImpulseFileMerge (InstallLog logToUse);

    /** Writes the factory file's bytes to target; false after logging the first failing step. */
    bool write (const juce::File& target, const char* bytes, int size);

    /** The backup made beside a target while it is merged. */
    static juce::File getBackupFile (const juce::File& target);

    /** The backup file for this run: a numbered sibling when an earlier run left one behind. */
    static juce::File getUnusedBackupFile (const juce::File& target);

private:
    bool backUpAndReadOld (const juce::File& target, const juce::File& backup,
                           VYR_ImpulseFile& oldFile, juce::StringArray& oldPresetNames);
    bool mergePresets (const juce::File& target, VYR_ImpulseFile& oldFile, const juce::StringArray& oldPresetNames);
    bool deleteBackup (const juce::File& backup);

    InstallLog log;
    LoggedFileWriter writer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FactoryImpulseFileMerge)
};
