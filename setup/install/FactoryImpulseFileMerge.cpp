#include "FactoryImpulseFileMerge.h"
#include "CheckedFileCopy.h"
#include "InstallerTexts.h"
#include "VYR_ImpulseFile.h"

namespace Texts = InstallerTexts;

namespace
{
    constexpr const char* backupSuffix = ".setup_backupfile";
}

FactoryImpulseFileMerge::FactoryImpulseFileMerge (InstallLog logToUse)
    : log (logToUse),
      writer (log)
{
}

juce::File FactoryImpulseFileMerge::getBackupFile (const juce::File& target)
{
    return juce::File (target.getFullPathName() + backupSuffix);
}

juce::File FactoryImpulseFileMerge::getUnusedBackupFile (const juce::File& target)
{
    // A backup left by an earlier, failed run may be the only copy of the user's presets
    // (that run may have replaced the target already): it is never overwritten.
    const auto backup = getBackupFile (target);
    return backup.exists() ? backup.getNonexistentSibling() : backup;
}

bool FactoryImpulseFileMerge::write (const juce::File& target, const char* bytes, int size)
{
    log ({}, false);
    log (Texts::writeImpulse + target.getFileName(), false);

    const auto backup = getUnusedBackupFile (target);
    VYR_ImpulseFile oldFile;
    juce::StringArray oldPresetNames;
    bool hadOldFile = false;

    if (target.exists())
    {
        if (! backUpAndReadOld (target, backup, oldFile, oldPresetNames) || ! writer.deleteOld (target))
            return false;

        hadOldFile = true;
    }

    if (! writer.writeNew (target, bytes, size))
        return false;

    if (! oldPresetNames.isEmpty() && ! mergePresets (target, oldFile, oldPresetNames))
        return false;

    return ! hadOldFile || deleteBackup (backup);
}

bool FactoryImpulseFileMerge::backUpAndReadOld (const juce::File& target, const juce::File& backup,
                                                VYR_ImpulseFile& oldFile, juce::StringArray& oldPresetNames)
{
    const auto path = target.getFullPathName();

    if (! writer.refuseDirectory (target))
        return false;

    log (Texts::createBackup + backup.getFullPathName(), false);

    // The older file is deleted next: only a verified, complete copy may stand in for it.
    if (CheckedFileCopy::copy (target, backup) != CheckedFileCopy::Outcome::copied)
    {
        log (Texts::cannotWriteBackup + backup.getFullPathName(), true);
        return false;
    }

    log (Texts::readOld + path, false);

    if (! oldFile.load (path))
    {
        log (Texts::cannotOpenOld + path + Texts::closeOtherApplications, true);
        return false;
    }

    oldPresetNames = oldFile.getPresetNames();

    for (auto& name : oldPresetNames)
        log (Texts::readOldPreset + name, false);

    return true;
}

bool FactoryImpulseFileMerge::mergePresets (const juce::File& target, VYR_ImpulseFile& oldFile,
                                            const juce::StringArray& oldPresetNames)
{
    const auto path = target.getFullPathName();
    log (Texts::presetMerging, false);
    log (Texts::readNew + path, false);

    VYR_ImpulseFile newFile;

    if (! newFile.load (path))
    {
        log (Texts::cannotOpenNew + path + Texts::closeOtherApplications, true);
        return false;
    }

    // Only the factory's own names count: presets added below never hide a later older one.
    const auto newPresetNames = newFile.getPresetNames();

    for (auto& name : newPresetNames)
        log (Texts::readNewPreset + name, false);

    bool merged = false;

    for (auto& name : oldPresetNames)
    {
        log (Texts::check + name, false);

        if (newPresetNames.contains (name, true))
            continue;

        log (Texts::mergeUserPreset + name, false);
        newFile.setPreset (name, oldFile.getPresetData (name));
        merged = true;
    }

    if (! merged)
        return true;

    log (Texts::save + path, false);

    if (newFile.save (path))
        return true;

    log (Texts::cannotSave + path + Texts::cannotSaveEnd, true);
    return false;
}

bool FactoryImpulseFileMerge::deleteBackup (const juce::File& backup)
{
    log (Texts::deleteBackup + backup.getFullPathName(), false);

    if (backup.deleteFile())
        return true;

    log (Texts::cannotDeleteBackup + backup.getFullPathName(), true);
    return false;
}
