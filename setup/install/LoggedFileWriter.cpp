#include "LoggedFileWriter.h"
#include "CheckedFileWriter.h"
#include "FileKind.h"
#include "InstallerTexts.h"

namespace Texts = InstallerTexts;

LoggedFileWriter::LoggedFileWriter (InstallLog logToUse)
    : log (logToUse)
{
}

bool LoggedFileWriter::replace (const juce::File& target, const char* data, int size)
{
    // A link in the target's place, even one that points nowhere, is deleted as the old
    // file, never written through.
    if (FileKind::isNameTaken (target) && ! (refuseUnlessRegularFile (target) && deleteOld (target)))
        return false;

    return writeNew (target, data, size);
}

bool LoggedFileWriter::refuseUnlessRegularFile (const juce::File& target)
{
    switch (FileKind::of (target))
    {
        case FileKind::directory:       log (target.getFullPathName() + Texts::isADirectory, true);     return false;
        case FileKind::special:         log (target.getFullPathName() + Texts::notARegularFile, true);  return false;
        case FileKind::nothing:
        case FileKind::regularFile:
        case FileKind::danglingLink:    return true;
    }

    jassertfalse;
    return false;
}

bool LoggedFileWriter::deleteOld (const juce::File& target)
{
    const auto path = target.getFullPathName();
    log (Texts::deleteOld + path, false);

    if (target.deleteFile())
        return true;

    log (Texts::cannotOverwrite + path + Texts::closeOtherApplications, true);
    return false;
}

bool LoggedFileWriter::writeNew (const juce::File& target, const char* data, int size)
{
    const auto path = target.getFullPathName();
    log (Texts::write + path, false);

    switch (CheckedFileWriter::write (target, data, size))
    {
        case CheckedFileWriter::Outcome::written:       return true;
        case CheckedFileWriter::Outcome::cannotOpen:    log (Texts::cannotOpenForWriting + path, true); return false;
        case CheckedFileWriter::Outcome::cannotWrite:   log (Texts::cannotFinishWriting + path, true);  return false;
    }

    jassertfalse;
    return false;
}
