#include "FactoryImpulseFileMerge.h"
#include "CheckedFileCopy.h"
#include "FileKind.h"
#include "FileMove.h"
#include "InstallerTexts.h"
#include "NumberedSiblings.h"
#include "VYR_ImpulseFile.h"

namespace Texts = InstallerTexts;

FactoryImpulseFileMerge::FactoryImpulseFileMerge (InstallLog logToUse)
    : log (logToUse),
      writer (log)
{
}

FactoryImpulseFileMerge::~FactoryImpulseFileMerge() = default;

bool FactoryImpulseFileMerge::write (const juce::File& targetToWrite, const char* bytes, int size)
{
    target = targetToWrite;
    temporary = juce::File (target.getFullPathName() + Texts::temporarySuffix);
    path = target.getFullPathName();
    olderFiles.clear();

    log ({}, false);
    log (Texts::writeImpulse + target.getFileName(), false);

    // A dangling link in the target's place is neither read nor followed: the new file replaces the link.
    if (! writer.refuseUnlessRegularFile (target))
        return false;

    if (! writer.removeLeftoverTemporary (temporary))
        return false;

    readLeftoverBackups();      // before this run's backup joins them

    if (target.exists() && ! backUpAndReadOld())
        return false;

    if (! writer.replaceThrough (target, temporary, bytes, size))
        return false;

    if (hasOlderPresets() && ! mergePresets())
        return false;

    return settleOlderFiles();
}

//==============================================================================
void FactoryImpulseFileMerge::readLeftoverBackups()
{
    for (auto& file : NumberedSiblings (target, Texts::backupSuffix).findAll())
    {
        if (! FileKind::isRegularFileOrLinkToOne (file))
        {
            log (file.getFullPathName() + Texts::notARegularFile, false);
            continue;
        }

        log (Texts::readBackup + file.getFullPathName(), false);
        olderFiles.push_back ({ file, {}, {} });
        readOlderFile (olderFiles.back(), false);
    }
}

bool FactoryImpulseFileMerge::backUpAndReadOld()
{
    const auto backup = NumberedSiblings (target, Texts::backupSuffix).getNext();
    log (Texts::createBackup + backup.getFullPathName(), false);

    // Copied under the temporary name and only then named a backup: a backup is never partial,
    // even when the run is killed during the copy. The older file is read first by this copy,
    // so one that the user may not read fails here, as a backup that cannot be written.
    if (CheckedFileCopy::copy (target, temporary) != CheckedFileCopy::Outcome::copied)
        return fail (Texts::cannotWriteBackup + backup.getFullPathName());

    if (! FileMove::withoutReplacing (temporary, backup))
    {
        temporary.deleteFile();
        return fail (Texts::cannotWriteBackup + backup.getFullPathName());
    }

    log (Texts::readOld + path, false);
    olderFiles.push_back ({ backup, {}, {} });
    readOlderFile (olderFiles.back(), true);
    return true;
}

void FactoryImpulseFileMerge::readOlderFile (OlderFile& older, bool isTheTarget)
{
    VYR_ImpulseFile impulse;

    // A backup's name does not end in ".vyr", so load() would take it for an audio file.
    const bool loaded = isTheTarget ? impulse.load (path)
                                    : impulse.loadImpulseFile (older.file.getFullPathName());
    if (! loaded)
    {
        older.reasonToKeep = Texts::keptNoImpulseFile;
        return;
    }

    older.presets = std::make_unique<PresetSnapshot> (impulse);

    for (auto& preset : older.presets->getPresets())
        log (Texts::readOldPreset + preset.name, false);
}

//==============================================================================
bool FactoryImpulseFileMerge::mergePresets()
{
    log (Texts::presetMerging, false);
    log (Texts::readNew + path, false);

    VYR_ImpulseFile newFile;

    if (! newFile.load (path))
        return fail (Texts::cannotOpenNew + path + Texts::closeOtherApplications);

    const PresetSnapshot factory (newFile);

    for (auto& preset : factory.getPresets())
        log (Texts::readNewPreset + preset.name, false);

    bool merged = false;

    for (auto& older : olderFiles)
    {
        if (older.presets == nullptr)
            continue;

        for (auto& preset : older.presets->getPresets())
        {
            log (Texts::check + preset.name, false);

            // Only the factory's own names count: presets added here never hide a later older one.
            if (factory.containsName (preset.name))
                continue;

            log (Texts::mergeUserPreset + preset.name, false);
            newFile.setPreset (preset.name, older.presets->getData (preset.name));
            merged = true;
        }
    }

    const PresetSnapshot installed (newFile);

    if (merged)
    {
        log (Texts::save + path, false);

        if (! saveChecked (newFile, installed))
            return fail (Texts::cannotSave + path + Texts::cannotSaveEnd);
    }

    findLostPresets (installed);
    return true;
}

/** Saves beside the target, reads the presets back and only then renames the file over the target. */
bool FactoryImpulseFileMerge::saveChecked (VYR_ImpulseFile& merged, const PresetSnapshot& expected)
{
    // The header keeps the target's path in "filename", as the load of the target set it.
    if (! merged.save (temporary.getFullPathName()))
        return false;

    VYR_ImpulseFile saved;

    if (saved.loadImpulseFile (temporary.getFullPathName()) && PresetSnapshot (saved) == expected
         && FileMove::replacing (temporary, target))
        return true;

    temporary.deleteFile();
    return false;
}

/** An older file with a preset whose data the target does not hold now is kept, not deleted. */
void FactoryImpulseFileMerge::findLostPresets (const PresetSnapshot& installed)
{
    for (auto& older : olderFiles)
    {
        if (older.presets == nullptr || older.reasonToKeep.isNotEmpty())
            continue;

        for (auto& preset : older.presets->getPresets())
        {
            if (! installed.holds (preset))
            {
                older.reasonToKeep = Texts::keptPresetData + preset.name + Texts::keptPresetDataEnd;
                break;
            }
        }
    }
}

bool FactoryImpulseFileMerge::settleOlderFiles()
{
    for (auto& older : olderFiles)
    {
        const auto olderPath = older.file.getFullPathName();

        if (older.reasonToKeep.isNotEmpty() && ! isKeptAlready (older.file))
        {
            const auto kept = NumberedSiblings (target, Texts::keptSuffix).getNext();

            if (! FileMove::withoutReplacing (older.file, kept))
                return fail (Texts::cannotKeepBackup + olderPath);

            log (Texts::keepBackup + kept.getFullPathName() + older.reasonToKeep, false);
            continue;
        }

        log (Texts::deleteBackup + olderPath, false);

        if (! older.file.deleteFile())
            return fail (Texts::cannotDeleteBackup + olderPath);
    }

    return true;
}

/** A file the same to the byte as one kept already (an older file that a stopped run had
    backed up, backed up again) is not kept twice. Only a regular file under a kept name is
    a kept copy: a link there, even one that points at this very file, holds nothing. */
bool FactoryImpulseFileMerge::isKeptAlready (const juce::File& file)
{
    for (auto& kept : NumberedSiblings (target, Texts::keptSuffix).findAll())
    {
        if (! FileKind::isRegularFileItself (kept))
            log (kept.getFullPathName() + Texts::notARegularFile, false);
        else if (CheckedFileCopy::holdSameBytes (file, kept))
            return true;
    }

    return false;
}

//==============================================================================
bool FactoryImpulseFileMerge::hasOlderPresets() const
{
    return std::any_of (olderFiles.begin(), olderFiles.end(),
                        [] (const OlderFile& older) { return older.presets != nullptr && ! older.presets->isEmpty(); });
}

bool FactoryImpulseFileMerge::fail (const juce::String& message)
{
    log (message, true);
    return false;
}
