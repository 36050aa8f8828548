#pragma once

#include <juce_core/juce_core.h>

#include <string_view>
#include <zlib.h>

/** The header text that a "cfh_data" value codes, inflated a piece at a time, so that
    the text is never held whole. The value is the marker, then JUCE's base-64 form of
    the zlib-compressed text with its 0 byte; the text ends at its first 0 byte, or
    where the compressed data ends. */
class CfhDataReader final
{
public:
    explicit CfhDataReader (const juce::String& cfhData);
    ~CfhDataReader();

    /** The next piece of the text, valid until the next call; empty at its end. While
        the text is well-formed UTF-8, a piece never ends inside a sequence. */
    std::string_view nextPiece();

    /** Once the text has been read to its end: true when the value codes no text that
        a save writes. The marker is missing, the stated byte count is more than the
        characters carry, or zlib refuses the data, its checksum after the text
        included: damage that inflates quietly into other text shows there. */
    bool isDamaged() const noexcept   { return damaged; }

    /** True when the text runs past ImpulseFormat::maxHeaderTextBytes; it ends there. */
    bool isTooLong() const noexcept   { return tooLong; }

    /** Whether the last piece handed out was the text's last. */
    bool hasTextEnded() const noexcept   { return textEnded; }

    /** Whether the text handed out so far is well-formed UTF-8. */
    bool isUtf8() const noexcept      { return utf8; }

private:
    bool open (const juce::String& cfhData);
    size_t inflateMore (size_t start);
    void inflateRestOfStream();
    bool isFullOutput (int zlibResult) const noexcept;
    void endStream (int zlibResult) noexcept;

    juce::MemoryBlock compressed;
    z_stream zlib {};
    bool zlibOpen = false;
    juce::HeapBlock<char> buffer;
    size_t carried = 0, carriedFrom = 0;
    size_t textBytes = 0;
    bool textEnded = false, streamEnded = false, damaged = false, tooLong = false, utf8 = true;

    JUCE_DECLARE_NON_COPYABLE (CfhDataReader)
};
