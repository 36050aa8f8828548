#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>
#include <optional>

/** Byte-level coding of the strings, numbers and sample words of a "vyr" file body,
    shared by the reader and the writer. Nothing here keeps state. */
namespace ImpulseRecordCoding
{
    constexpr juce::int64 unbounded = std::numeric_limits<juce::int64>::max();

    /** The leading strings of an "AUDIODATA" payload, after its type. */
    struct AudioDataHeader
    {
        juce::String channelText, countText;
        bool numbersValid = false;   // both texts hold only digits and fit in an int
        int channel = 0;
        int count = 0;
    };

    /** The text of bytes read from a file. Bytes that are no valid UTF-8 are taken
        one character each (as Latin-1), since JUCE's UTF-8 decoding of damaged
        sequences can read past their end. */
    juce::String stringFromBytes (const char* data, size_t size);

    /** Reads a string: the bytes up to the next 0 byte (which is consumed), the end
        of the stream, or `maxBytes`, whichever comes first. */
    juce::String readString (juce::InputStream& stream, juce::int64 maxBytes = unbounded);

    /** The value of a string of decimal digits; nothing when it holds another
        character or exceeds the int range. The empty string counts as 0. */
    std::optional<int> parseDigits (const juce::String& text);

    /** The value of the leading decimal number after white space and an optional
        minus sign, as juce::String::getIntValue reads it (0 without digits), but in
        64 bits so that no text can overflow it. */
    juce::int64 parseLeadingInteger (const juce::String& text);

    /** Reads the type, channel and count strings of a payload that ends at
        `payloadEnd`; nothing (with only the type consumed) when the type is not
        "AUDIODATA". */
    std::optional<AudioDataHeader> readAudioDataHeader (juce::InputStream& stream, juce::int64 payloadEnd);

    /** Bytes that a juce::AudioBuffer<float> of that shape allocates (close enough to
        bound the allocations of a damaged file). */
    juce::int64 sampleStorageBytes (juce::int64 numChannels, juce::int64 numSamples);

    /** Whether a buffer of that shape stays within `limitBytes`, without overflow
        for any int-sized shape. */
    bool fitsStorageLimit (juce::int64 numChannels, juce::int64 numSamples, juce::int64 limitBytes);

    /** Reads `count` sample words from the stream, up to `dataEnd`, straight into
        `destination`. Words the data does not hold count as 0 before unscrambling. */
    void readSamples (juce::InputStream& stream, juce::int64 dataEnd, float* destination, int count, bool crypted);

    /** Codes samples as words (little-endian float, or scrambled int) into `destination`,
        which holds 4 bytes per sample. */
    void encodeSamples (const float* source, int count, bool crypted, char* destination);

    /** The strings that open an "AUDIODATA" payload, with their 0 bytes. */
    juce::MemoryBlock createAudioDataPrefix (int channel, int numSamples);
}
