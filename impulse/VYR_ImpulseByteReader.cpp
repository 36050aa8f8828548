#include "VYR_ImpulseByteReader.h"
#include "VYR_ImpulseRecordCoding.h"

#include <cstring>

namespace
{
    // Enough for the header of a typical file and the head of its first record in
    // one read, and small beside the sample words that a read into the window
    // copies one extra time.
    constexpr juce::int64 smallestWindowRead = 4096;

    // A string is looked for in a window that doubles while no 0 byte turns up.
    constexpr juce::int64 firstStringLook = 256;

    // InputStream::read counts in int.
    constexpr juce::int64 largestSourceRead = 1 << 30;
}

ImpulseByteReader::ImpulseByteReader (const void* data, size_t size)
    : windowData (static_cast<const char*> (data)),
      windowEnd ((juce::int64) size),
      totalLength ((juce::int64) size)
{
}

ImpulseByteReader::ImpulseByteReader (juce::InputStream& stream, juce::int64 length)
    : source (&stream),
      windowStart (stream.getPosition()),
      windowEnd (windowStart),
      position (windowStart),
      totalLength (juce::jmax (windowStart, length))
{
}

void ImpulseByteReader::setPosition (juce::int64 newPosition) noexcept
{
    position = juce::jlimit ((juce::int64) 0, totalLength, newPosition);
}

const char* ImpulseByteReader::takeString (juce::int64 maxBytes, size_t& length)
{
    auto limit = juce::jmin (maxBytes, getNumBytesRemaining());
    juce::int64 searched = 0;

    for (auto wanted = juce::jmin (limit, firstStringLook);; wanted = juce::jmin (limit, wanted * 2))
    {
        juce::int64 available = 0;
        auto* start = look (wanted, available);

        if (auto* zero = static_cast<const char*> (std::memchr (start + searched, 0, (size_t) (available - searched))))
        {
            length = (size_t) (zero - start);
            position += (juce::int64) length + 1;
            return start;
        }

        // Up to the limit, or the end that a file cut short has shown.
        if (available >= limit || available < wanted)
        {
            length = (size_t) juce::jmax ((juce::int64) 0, available);
            position += (juce::int64) length;
            return start;
        }

        searched = available;
    }
}

juce::String ImpulseByteReader::readString (juce::int64 maxBytes)
{
    size_t length = 0;
    auto* text = takeString (maxBytes, length);
    return ImpulseRecordCoding::stringFromBytes (text, length);
}

juce::int64 ImpulseByteReader::read (void* destination, juce::int64 numBytes)
{
    auto wanted = juce::jlimit ((juce::int64) 0, getNumBytesRemaining(), numBytes);
    auto* target = static_cast<char*> (destination);
    juce::int64 copied = 0;

    if (position >= windowStart && position < windowEnd)
    {
        copied = juce::jmin (wanted, windowEnd - position);
        std::memcpy (target, windowData + (position - windowStart), (size_t) copied);
        position += copied;
    }

    if (copied < wanted && source != nullptr)
    {
        auto got = readFromSource (position, target + copied, wanted - copied);
        position += got;
        copied += got;
    }

    return copied;
}

const char* ImpulseByteReader::look (juce::int64 wanted, juce::int64& available)
{
    wanted = juce::jlimit ((juce::int64) 0, getNumBytesRemaining(), wanted);

    if (wanted == 0)
    {
        available = 0;
        return "";
    }

    const bool inWindow = position >= windowStart && position <= windowEnd;

    if (! inWindow || windowEnd - position < wanted)
        if (source != nullptr)
            refillWindow (wanted);

    available = juce::jmin (wanted, windowEnd - position);
    return windowData + (position - windowStart);
}

void ImpulseByteReader::refillWindow (juce::int64 wanted)
{
    const bool inWindow = position >= windowStart && position <= windowEnd;
    auto kept = inWindow ? windowEnd - position : (juce::int64) 0;
    auto size = juce::jmin (juce::jmax (wanted, smallestWindowRead), getNumBytesRemaining());

    if (size > windowCapacity)
    {
        juce::HeapBlock<char> bigger ((size_t) size);

        if (kept > 0)   // before the first read there is no window to copy from
            std::memcpy (bigger.get(), windowData + (position - windowStart), (size_t) kept);
        std::swap (window, bigger);
        windowCapacity = size;
    }
    else if (kept > 0)
    {
        std::memmove (window.get(), windowData + (position - windowStart), (size_t) kept);
    }

    windowData = window.get();
    windowStart = position;
    windowEnd = position + kept;
    windowEnd += readFromSource (windowEnd, window.get() + kept, size - kept);
}

juce::int64 ImpulseByteReader::readFromSource (juce::int64 start, char* destination, juce::int64 numBytes)
{
    if (! source->setPosition (start))
        numBytes = 0;

    juce::int64 total = 0;

    while (total < numBytes)
    {
        auto got = source->read (destination + total, (int) juce::jmin (numBytes - total, largestSourceRead));

        if (got <= 0)
        {
            // The file has become shorter than it was: its end is here now.
            totalLength = start + total;
            break;
        }

        total += got;
    }

    return total;
}
