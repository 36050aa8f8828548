#pragma once

#include "InstallLog.h"
#include "LoggedFileWriter.h"
#include "PresetSnapshot.h"

#include <memory>
#include <vector>

class VYR_ImpulseFile;

/**
    Puts one factory impulse file in place without losing a user preset that an older
    copy of it holds, or that an earlier, interrupted installation left in a backup.

    The road, each step reported in the installation log:
    - refuse a target that is a folder, a FIFO or a device;
    - remove the temporary file (or a link) that an interrupted run may have left, and
      refuse a real folder under that name;
    - read the backups that earlier runs left ("<name>.setup_backupfile", numbered);
    - back up the older file (copied as "<name>.setup_tempfile", checked, then renamed
      to the next backup name, so that no backup is ever partial) and read its presets;
    - write the new bytes beside the target as "<name>.setup_tempfile", sync them and
      rename them over the target in one step;
    - when any older file held presets: add those the new file lacks, older backups
      first and the older target last, so that the newest copy of a name wins; save
      the result beside the target, read it back, and rename it over the target;
    - only then settle the older files: delete each one whose every preset is now in
      the target, and keep the others as "<name>.setup_keptfile" (numbered), which no
      run merges or deletes, saying why; one that is the same to the byte as a kept
      file is deleted too (a regular file only: a link at a kept name is passed over
      with a line, never taken for a copy).

    The target is never missing nor cut short. Until the last step every user preset
    is in the target or in a backup that the next run reads; none of the files beside
    the target ends in ".vyr", so the plug-in never lists one.
*/
class FactoryImpulseFileMerge final
{
public:
    explicit FactoryImpulseFileMerge (InstallLog logToUse);
    ~FactoryImpulseFileMerge();

    /** Writes the factory file's bytes to target; false after logging the first failing step. */
    bool write (const juce::File& target, const char* bytes, int size);

private:
    /** A file whose presets the merge must keep: a leftover backup, or this run's backup of the target. */
    struct OlderFile
    {
        juce::File file;
        std::unique_ptr<PresetSnapshot> presets;    ///< null when it cannot be read as an impulse file
        juce::String reasonToKeep;                  ///< empty when it may go once the merge is in place
    };

    void readLeftoverBackups();
    bool backUpAndReadOld();
    void readOlderFile (OlderFile& older, bool isTheTarget);
    bool mergePresets();
    bool saveChecked (VYR_ImpulseFile& merged, const PresetSnapshot& expected);
    void findLostPresets (const PresetSnapshot& installed);
    bool settleOlderFiles();
    bool isKeptAlready (const juce::File& file);

    bool hasOlderPresets() const;
    bool fail (const juce::String& message);

    InstallLog log;
    LoggedFileWriter writer;
    juce::File target, temporary;
    juce::String path;
    std::vector<OlderFile> olderFiles;     ///< in merge order: leftover backups oldest first, then the target's

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FactoryImpulseFileMerge)
};
