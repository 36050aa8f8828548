#pragma once

#include <juce_core/juce_core.h>

/** Reads the bytes of a "vyr" body, either from a file stream or from a record
    payload already in memory.

    From a file it reads in few, large calls: strings and record heads are taken
    from a window of the file held in memory, while sample words bypass the window
    and land straight in their destination. Positions are those of the stream, so
    they read the same in diagnostics whichever way the bytes arrived.
*/
class ImpulseByteReader final
{
public:
    /** Reads `size` bytes at `data`, which must outlive the reader. */
    ImpulseByteReader (const void* data, size_t size);

    /** Reads the stream from its current position up to `totalLength`. The reader
        moves the stream as it likes; nothing else may use it meanwhile. */
    ImpulseByteReader (juce::InputStream& source, juce::int64 totalLength);

    juce::int64 getPosition() const noexcept            { return position; }
    juce::int64 getNumBytesRemaining() const noexcept   { return totalLength - position; }
    bool isExhausted() const noexcept                   { return position >= totalLength; }

    /** Moves to a position, kept within the bytes that the reader has. */
    void setPosition (juce::int64 newPosition) noexcept;

    /** Takes a string (the bytes up to the next 0 byte, the end, or `maxBytes`,
        whichever comes first; a 0 byte found is consumed) and returns its first
        byte. The bytes stay valid until the reader is next used. */
    const char* takeString (juce::int64 maxBytes, size_t& length);

    /** The text of the string that takeString would take. */
    juce::String readString (juce::int64 maxBytes);

    /** Copies up to `numBytes` bytes to `destination`; returns how many it copied. */
    juce::int64 read (void* destination, juce::int64 numBytes);

private:
    /** Makes up to `wanted` bytes from the position available in memory, without
        taking them, and returns their start; `available` is `wanted` unless the
        data ends first. The bytes stay valid until the reader is next used. */
    const char* look (juce::int64 wanted, juce::int64& available);

    void refillWindow (juce::int64 wanted);
    juce::int64 readFromSource (juce::int64 start, char* destination, juce::int64 numBytes);

    juce::InputStream* source = nullptr;
    juce::HeapBlock<char> window;
    juce::int64 windowCapacity = 0;
    const char* windowData = nullptr;
    juce::int64 windowStart = 0, windowEnd = 0;
    juce::int64 position = 0, totalLength = 0;

    JUCE_DECLARE_NON_COPYABLE (ImpulseByteReader)
};
