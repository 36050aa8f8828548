/*
 * Copies a file through CheckedFileWriter in 64 KiB chunks, then reads the source and the copy
 * again and compares them byte by byte, deleting a copy that differs. The bytes streamed must
 * equal the source's length as measured when it was opened, so a source that grows or shrinks
 * while it is read fails the write.
 */
#include "CheckedFileCopy.h"
#include "CheckedFileWriter.h"
#include "FileKind.h"

namespace
{
    constexpr int chunkSize = 1 << 16;

    /** Streams the rest of `in` into `out`; true when exactly `expectedSize` bytes went through. */
    bool pour (juce::InputStream& in, juce::OutputStream& out, juce::int64 expectedSize)
    {
        juce::HeapBlock<char> chunk (chunkSize);
        juce::int64 total = 0;

        // The loop stops when read returns 0 at the end or a negative value on error; total counts
        // only bytes that out accepted.
        for (int numRead; (numRead = in.read (chunk, chunkSize)) > 0; total += numRead)
            if (! out.write (chunk, (size_t) numRead))
                return false;

        return total == expectedSize;
    }
}

CheckedFileCopy::Outcome CheckedFileCopy::copy (const juce::File& source, const juce::File& copy)
{
    if (! FileKind::isRegularFileOrLinkToOne (source))
        return Outcome::cannotReadSource;

    juce::FileInputStream in (source);

    if (! in.openedOk())
        return Outcome::cannotReadSource;

    const auto size = in.getTotalLength();
    const auto written = CheckedFileWriter::write (copy, [&] (juce::OutputStream& out) { return pour (in, out, size); });

    if (written != CheckedFileWriter::Outcome::written)
        return Outcome::cannotWriteCopy;

    if (holdSameBytes (source, copy))
        return Outcome::copied;

    // A copy that differs is deleted, so a failed copy never stays under the copy's name.
    copy.deleteFile();
    return Outcome::cannotWriteCopy;
}

bool CheckedFileCopy::holdSameBytes (const juce::File& a, const juce::File& b)
{
    if (! FileKind::isRegularFileOrLinkToOne (a) || ! FileKind::isRegularFileOrLinkToOne (b))
        return false;

    juce::FileInputStream inA (a), inB (b);

    if (! inA.openedOk() || ! inB.openedOk() || inA.getTotalLength() != inB.getTotalLength())
        return false;

    juce::HeapBlock<char> chunkA (chunkSize), chunkB (chunkSize);

    for (;;)
    {
        const auto numRead = inA.read (chunkA, chunkSize);

        // Unequal counts, or an error on either side, end the comparison as a difference.
        if (numRead != inB.read (chunkB, chunkSize) || numRead < 0)
            return false;

        if (numRead == 0)
            return true;

        if (std::memcmp (chunkA, chunkB, (size_t) numRead) != 0)
            return false;
    }
}
