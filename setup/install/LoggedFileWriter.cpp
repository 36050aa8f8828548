#include "LoggedFileWriter.h"
#include "CheckedFileWriter.h"
#include "FileKind.h"
#include "FileMove.h"
#include "InstallerTexts.h"

namespace Texts = InstallerTexts;

LoggedFileWriter::LoggedFileWriter (InstallLog logToUse)
    : log (logToUse)
{
}

bool LoggedFileWriter::replace (const juce::File& target, const char* data, int size)
{
    const juce::File temporary (target.getFullPathName() + Texts::temporarySuffix);

    return refuseUnlessRegularFile (target)
        && removeLeftoverTemporary (temporary)
        && replaceThrough (target, temporary, data, size);
}

bool LoggedFileWriter::replaceThrough (const juce::File& target, const juce::File& temporary, const char* data, int size)
{
    if (! refuseUnlessRegularFile (target))
        return false;

    const auto path = target.getFullPathName();

    // The older file goes in the same step as the new one arrives: the rename.
    if (FileKind::isRegularFileOrLinkToOne (target))
        log (Texts::deleteOld + path, false);

    if (! writeNew (target, temporary, data, size))
        return false;

    if (FileMove::replacing (temporary, target))
        return true;

    temporary.deleteFile();
    log (Texts::cannotOverwrite + path + Texts::closeOtherApplications, true);
    return false;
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

bool LoggedFileWriter::removeLeftoverTemporary (const juce::File& temporary)
{
    if (! FileKind::isNameTaken (temporary))
        return true;

    // A real folder may hold what is not ours: it stays, and the error names it as what blocks the write.
    if (FileKind::isDirectoryItself (temporary))
    {
        log (temporary.getFullPathName() + Texts::isADirectory, true);
        return false;
    }

    // Only ever written by an interrupted run: what is left of it is never the user's.
    // Removing a name opens nothing: a link goes, never what it points to, and a FIFO simply goes.
    const auto path = temporary.getFullPathName();
    log (Texts::deleteLeftover + path, false);

    if (temporary.deleteFile())
        return true;

    log (Texts::cannotOverwrite + path + Texts::closeOtherApplications, true);
    return false;
}

bool LoggedFileWriter::writeNew (const juce::File& target, const juce::File& written, const char* data, int size)
{
    const auto path = target.getFullPathName();
    log (Texts::write + path, false);

    switch (CheckedFileWriter::write (written, data, size))
    {
        case CheckedFileWriter::Outcome::written:       return true;
        case CheckedFileWriter::Outcome::cannotOpen:    log (Texts::cannotOpenForWriting + path, true); return false;
        case CheckedFileWriter::Outcome::cannotWrite:   log (Texts::cannotFinishWriting + path, true);  return false;
    }

    jassertfalse;
    return false;
}
