#include "CheckedFileWriter.h"

CheckedFileWriter::Outcome CheckedFileWriter::write (const juce::File& target, const char* data, int size)
{
    juce::FileOutputStream out (target, bufferSize);

    if (out.failedToOpen() || out.getStatus().failed())
        return Outcome::cannotOpen;

    // The stream appends to an existing file; the target must end up with these bytes only.
    // (Truncating flushes to the disk, which a new, empty file can do without.)
    if (out.getPosition() > 0 && (! out.setPosition (0) || out.truncate().failed()))
        return Outcome::cannotWrite;

    const bool allWritten = size < 1 || out.write (data, (size_t) size);

    if (! allWritten || out.getStatus().failed())
        return Outcome::cannotWrite;

    // flush() drops the result of writing out its buffer, and a short write there leaves
    // the status OK: the file's size on disk is the only witness of the last bytes.
    out.flush();

    if (out.getStatus().failed() || target.getSize() != (juce::int64) juce::jmax (0, size))
        return Outcome::cannotWrite;

    return Outcome::written;
}
