/*
 * Creates files only through ExclusiveFileOutputStream, so a name that is already taken makes the
 * call fail instead of being overwritten. A ScopeGuard deletes what was created unless both the
 * content and the final sync succeed. writeThenRename calls write on one name, then
 * FileMove::replacing to move the result over the target.
 */
#include "CheckedFileWriter.h"
#include "ExclusiveFileOutputStream.h"
#include "FileMove.h"

#include <cerrno>
#include <cstring>

namespace
{
    void describe (juce::String* failure, const juce::String& what, int errorNumber)
    {
        if (failure != nullptr)
            *failure = what + (errorNumber != 0 ? " (" + juce::String (std::strerror (errorNumber)) + ")" : juce::String());
    }
}

CheckedFileWriter::Outcome CheckedFileWriter::write (const juce::File& file, const char* data, int size)
{
    // The size check keeps a zero or negative size away from the cast to size_t; the file is still
    // created, and left empty.
    return write (file, [data, size] (juce::OutputStream& out) { return size < 1 || out.write (data, (size_t) size); });
}

CheckedFileWriter::Outcome CheckedFileWriter::write (const juce::File& file, const Content& content, size_t streamBufferSize,
                                                     juce::String* failure)
{
    bool written = false;
    ExclusiveFileOutputStream out (file, streamBufferSize);

    if (! out.openedOk())
    {
        describe (failure, cannotCreate + file.getFullPathName(), out.getErrorNumber());
        return Outcome::cannotOpen;
    }

    // The name is this write's own from here on: a partial file is never left behind,
    // also when the content throws.
    const juce::ScopeGuard removeUnlessWritten { [&] { if (! written) file.deleteFile(); } };

    // This is a short-circuit: when the content returns false, no flush or sync is tried.
    written = content (out) && out.flushAndSync();

    if (! written)
        describe (failure, cannotWriteTo + file.getFullPathName(), out.getErrorNumber());

    return written ? Outcome::written : Outcome::cannotWrite;
}

bool CheckedFileWriter::writeThenRename (const juce::File& written, const juce::File& target,
                                         const Content& content, size_t streamBufferSize, juce::String* failure)
{
    jassert (written != target || ! target.exists());

    if (write (written, content, streamBufferSize, failure) != Outcome::written)
        return false;

    // Equal names need no rename, because write already created the target itself.
    if (written == target || FileMove::replacing (written, target))
        return true;

    // Saved first, since deleteFile may overwrite errno.
    const auto renameError = errno;
    written.deleteFile();
    describe (failure, cannotRename + written.getFullPathName() + " to " + target.getFullPathName(), renameError);
    return false;
}
