#pragma once

#include "SetupPaths.h"

/**
    The installation's own words: every line it logs, every error it shows and its
    question about a missing folder.

    They are kept to the letter as the product has always shown them, odd ones
    included ("backupfile" and "BackupFile", "Can't Create Directory", the space
    before " . Installation aborted.", the full stop that only some lines end with):
    users and their support notes know them so. Do not tidy them.
*/
namespace InstallerTexts
{
    // Row walk
    constexpr const char* createFolderTitle       = "?";
    constexpr const char* createFolderQuestion    = "The directory\n";                 // + path
    constexpr const char* createFolderQuestionEnd = "\n does not exist, do you want to create it?";
    constexpr const char* createFolderYes         = "Yes";
    constexpr const char* createFolderNo          = "No, abort installation";
    constexpr const char* declinedFolder          = "Installation aborted.";
    constexpr const char* cannotCreateFolder      = "Can't create directory, installation aborted.";
    constexpr const char* notADirectory           = "\n is not a directory. Installation aborted"; // path +
    constexpr const char* cannotWriteInto         = "Can't write into ";               // + path + closeOthers

    // Manual, impulse folder, factory files
    constexpr const char* copyManualCommon        = "Copy manual to common application directory";
    constexpr const char* copyManualUser          = "Copy manual to user application directory";
    constexpr const char* installationAborted     = "Installation aborted";
    constexpr const char* cannotCreateImpulseDir  = "Can't Create Directory ";         // + path + impulseDirEnd + error
    constexpr const char* impulseDirEnd           = " . Installation aborted.\n";
    constexpr const char* notAFullPath            = "Not a full path";                 // the reason for an empty or relative folder

    // File write
    constexpr const char* isADirectory            = " is a Directory";                 // path +
    constexpr const char* deleteOld               = "Delete old ";
    constexpr const char* cannotOverwrite         = "Can't overwrite ";                // + path + closeOthers
    constexpr const char* write                   = "Write ";
    constexpr const char* cannotOpenForWriting    = "Can't write (1) ";
    constexpr const char* cannotFinishWriting     = "Can't write (2) ";

    // Archive
    constexpr const char* hasNoWriteAccess        = " has no write access!";           // path +

    // Factory impulse-file merge
    constexpr const char* writeImpulse            = "Write IR ";                       // + file name
    constexpr const char* createBackup            = "Create backup ";
    constexpr const char* cannotWriteBackup       = "Can't write backupfile ";
    constexpr const char* readOld                 = "Read old ";
    constexpr const char* readOldPreset           = "Read old Preset ";
    constexpr const char* presetMerging           = "Preset merging";
    constexpr const char* readNew                 = "Read new ";
    constexpr const char* cannotOpenNew           = "Can't open new ";                 // + path + closeOthers
    constexpr const char* readNewPreset           = "Read new Preset ";
    constexpr const char* check                   = "Check ";
    constexpr const char* mergeUserPreset         = "Merge user preset ";
    constexpr const char* save                    = "Save ";
    constexpr const char* cannotSave              = "Can't save ";                     // + path + cannotSaveEnd
    constexpr const char* cannotSaveEnd           = " for merging";
    constexpr const char* deleteBackup            = "Delete BackupFile ";
    constexpr const char* cannotDeleteBackup      = "Can't delete backupfile ";

    // Files of earlier, interrupted runs and files the merge cannot use
    constexpr const char* notARegularFile         = " is not a regular file";          // path +
    constexpr const char* deleteLeftover          = "Delete leftover ";                // + path of a temporary file
    constexpr const char* readBackup              = "Read backup ";                    // + backup path
    constexpr const char* keepBackup              = "Keep backup ";                    // + kept path + one of the reasons
    constexpr const char* keptNoImpulseFile       = ": it cannot be read as an impulse file";
    constexpr const char* keptPresetData          = ": the data of preset ";           // + name + keptPresetDataEnd
    constexpr const char* keptPresetDataEnd       = " is not in the new file";
    constexpr const char* cannotKeepBackup        = "Can't keep backupfile ";          // + backup path

    // Names beside a factory file (the temporary one beside the manual and an unpacked bundle file too).
    // None ends in ".vyr", so the plug-in never lists them.
    constexpr const char* backupSuffix            = ".setup_backupfile";   // numbered: "<name>(2).setup_backupfile"
    constexpr const char* keptSuffix              = SetupPaths::keptFileSuffix;        // a backup that no run merges or deletes
    constexpr const char* temporarySuffix         = SetupPaths::temporaryFileSuffix;   // new bytes before they replace the target

    constexpr const char* closeOtherApplications  = "\nClose all other audio applications and try the installation again!";
}
