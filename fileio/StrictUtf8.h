#pragma once

#include <cstddef>

/** The UTF-8 that a juce::String may be built from. JUCE's own check,
    CharPointer_UTF8::isValidString, lets overlong forms through (C0 80 for a 0, say):
    such a string measures its length one way and copies itself another, and writes
    past its block. Text read from a file is checked here first. */
namespace StrictUtf8
{
    /** True when the bytes are well-formed UTF-8 as Unicode defines it: no overlong
        form, no surrogate, nothing above U+10FFFF, no sequence cut short. A 0 byte
        counts as well-formed; whether it ends the text is the caller's matter. */
    bool isWellFormed (const char* data, size_t numBytes) noexcept;

    /** The length of the well-formed sequence that begins at `data` (1 for an ASCII
        byte, a 0 included), or 0 when none does. It reads no further than `available`
        bytes, nor past the first byte that does not fit, so a 0-terminated text may
        be read with any `available` up to 4. */
    size_t sequenceLength (const char* data, size_t available) noexcept;

    /** How many of the last bytes (0 to 3) begin a sequence that the end of the data
        cuts short, going by its lead byte: where text arrives in pieces, they belong
        to the next piece. */
    size_t bytesOfCutSequence (const char* data, size_t numBytes) noexcept;
}
