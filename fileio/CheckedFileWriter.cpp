#include "CheckedFileWriter.h"

CheckedFileWriter::Outcome CheckedFileWriter::write (const juce::File& file, const char* data, int size)
{
    return write (file, [data, size] (juce::OutputStream& out) { return size < 1 || out.write (data, (size_t) size); });
}

CheckedFileWriter::Outcome CheckedFileWriter::write (const juce::File& file, const Content& content, size_t streamBufferSize)
{
    juce::FileOutputStream out (file, streamBufferSize);

    if (out.failedToOpen() || out.getStatus().failed())
        return Outcome::cannotOpen;

    // The stream appends to an existing file; the file must end up with the new content only.
    // (Truncating flushes to the disk, which a new, empty file can do without.)
    if (out.getPosition() > 0 && (! out.setPosition (0) || out.truncate().failed()))
        return Outcome::cannotWrite;

    if (! content (out) || out.getStatus().failed())
        return Outcome::cannotWrite;

    // flush() drops the result of writing out its buffer, and a short write there leaves
    // the status OK: the file's size on disk is the only witness of the last bytes.
    const auto expectedSize = out.getPosition();
    out.flush();

    if (out.getStatus().failed() || file.getSize() != expectedSize)
        return Outcome::cannotWrite;

    return Outcome::written;
}

bool CheckedFileWriter::writeThenRename (const juce::File& written, const juce::File& target,
                                         const Content& content, size_t streamBufferSize)
{
    jassert (written != target || ! target.exists());

    bool renamed = false;

    // Also when the content throws: no partial file is left behind.
    const juce::ScopeGuard removeUnlessRenamed { [&] { if (! renamed) written.deleteFile(); } };

    renamed = write (written, content, streamBufferSize) == Outcome::written && written.replaceFileIn (target);
    return renamed;
}
