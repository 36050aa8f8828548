/*
 * Validates UTF-8 byte by byte. sequenceLength checks a single sequence from its lead byte.
 * isWellFormed walks the data with it, skipping runs of eight ASCII bytes. bytesOfCutSequence
 * looks only at the last three bytes for an unfinished sequence.
 */
#include "StrictUtf8.h"

#include <cstdint>
#include <cstring>

namespace
{
    bool isContinuation (std::uint8_t byte) noexcept   { return (byte & 0xc0) == 0x80; }

    bool areAllAscii (const std::uint8_t* bytes) noexcept
    {
        std::uint64_t word;
        std::memcpy (&word, bytes, sizeof (word));
        // Every byte below 0x80 has its top bit clear, so the word is all ASCII when no masked bit
        // is set.
        return (word & 0x8080808080808080ull) == 0;
    }
}

namespace StrictUtf8
{
    size_t sequenceLength (const char* data, size_t available) noexcept
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*> (data);
        const auto lead = bytes[0];
        size_t length = 0;
        std::uint8_t low = 0x80, high = 0xbf;

        if (lead < 0x80)                        return 1;
        // C0 and C1 could only start overlong two-byte forms, and F5 and above would lead past
        // U+10FFFF, so all of them reach the return of 0.
        if (lead >= 0xc2 && lead <= 0xdf)       length = 2;
        else if (lead >= 0xe0 && lead <= 0xef)  length = 3;
        else if (lead >= 0xf0 && lead <= 0xf4)  length = 4;
        else                                    return 0;

        // The second byte's range carries the rules against overlong forms, surrogates
        // and code points above U+10FFFF.
        if (lead == 0xe0)  low = 0xa0;
        if (lead == 0xed)  high = 0x9f;
        if (lead == 0xf0)  low = 0x90;
        if (lead == 0xf4)  high = 0x8f;

        // Byte by byte, stopping at the first that does not fit: a 0 byte never does.
        if (available < length || bytes[1] < low || bytes[1] > high)
            return 0;

        for (size_t i = 2; i < length; ++i)
            if (! isContinuation (bytes[i]))
                return 0;

        return length;
    }

    bool isWellFormed (const char* data, size_t numBytes) noexcept
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*> (data);
        size_t i = 0;

        while (i < numBytes)
        {
            // Text is mostly ASCII: eight bytes at a time while it is.
            if (i + 8 <= numBytes && areAllAscii (bytes + i))
            {
                i += 8;
                continue;
            }

            const auto length = sequenceLength (data + i, numBytes - i);

            if (length == 0)
                return false;

            i += length;
        }

        return true;
    }

    size_t bytesOfCutSequence (const char* data, size_t numBytes) noexcept
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*> (data);

        for (size_t back = 1; back <= 3 && back <= numBytes; ++back)
        {
            const auto byte = bytes[numBytes - back];

            if (! isContinuation (byte))
            {
                // Example: data ending E2 82 finds the continuation 82 at back 1, then the lead E2
                // at back 2. E2 needs 3 bytes, so 2 is returned. Data ending in ASCII gives length
                // 1, which is not above back, so 0.
                const size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
                return length > back ? back : 0;
            }
        }

        return 0;
    }
}
