#include "CheckedFileWriter.h"
#include "ExclusiveFileOutputStream.h"
#include "FileMove.h"

CheckedFileWriter::Outcome CheckedFileWriter::write (const juce::File& file, const char* data, int size)
{
    return write (file, [data, size] (juce::OutputStream& out) { return size < 1 || out.write (data, (size_t) size); });
}

CheckedFileWriter::Outcome CheckedFileWriter::write (const juce::File& file, const Content& content, size_t streamBufferSize)
{
    bool written = false;
    ExclusiveFileOutputStream out (file, streamBufferSize);

    if (! out.openedOk())
        return Outcome::cannotOpen;

    // The name is this write's own from here on: a partial file is never left behind,
    // also when the content throws.
    const juce::ScopeGuard removeUnlessWritten { [&] { if (! written) file.deleteFile(); } };

    written = content (out) && out.flushAndSync();
    return written ? Outcome::written : Outcome::cannotWrite;
}

bool CheckedFileWriter::writeThenRename (const juce::File& written, const juce::File& target,
                                         const Content& content, size_t streamBufferSize)
{
    jassert (written != target || ! target.exists());

    if (write (written, content, streamBufferSize) != Outcome::written)
        return false;

    if (written == target || FileMove::replacing (written, target))
        return true;

    written.deleteFile();
    return false;
}
