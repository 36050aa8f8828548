#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

/** Byte-level coding of the records in a "vyr" file body, shared by the reader and
    the writer. Everything here works on views of memory and keeps no state. */
namespace ImpulseRecordCoding
{
    /** A run of bytes owned by someone else. */
    struct ByteView
    {
        const char* data = nullptr;
        size_t size = 0;
    };

    /** The leading strings of an "AUDIODATA" payload and where its sample words start. */
    struct AudioDataHeader
    {
        juce::String channelText, countText;
        bool numbersValid = false;   // both texts hold only digits and fit in an int
        int channel = 0;
        int count = 0;
        ByteView words;              // what the payload holds after the strings
    };

    /** The text of bytes read from a file. Bytes that are no valid UTF-8 are taken
        one character each (as Latin-1), since JUCE's UTF-8 decoding of damaged
        sequences can read past their end. */
    juce::String stringFromBytes (const char* data, size_t size);

    /** Reads a string from a stream: the bytes up to the next 0 byte, or to the end. */
    juce::String readString (juce::InputStream& stream);

    /** Reads a string from a view: the bytes up to the next 0 byte, or to the end.
        `offset` moves past the 0 byte. */
    juce::String readString (ByteView view, size_t& offset);

    /** The value of a string of decimal digits; nothing when it holds another
        character or exceeds the int range. The empty string counts as 0. */
    std::optional<int> parseDigits (const juce::String& text);

    /** The value of the leading decimal number after white space and an optional
        minus sign, as juce::String::getIntValue reads it (0 without digits), but in
        64 bits so that no text can overflow it. */
    juce::int64 parseLeadingInteger (const juce::String& text);

    /** Parses the leading strings of a payload whose type is "AUDIODATA"; nothing for
        another type. */
    std::optional<AudioDataHeader> parseAudioDataHeader (ByteView payload);

    /** Bytes that a juce::AudioBuffer<float> of that shape allocates (close enough to
        bound the allocations of a damaged file). */
    juce::int64 sampleStorageBytes (juce::int64 numChannels, juce::int64 numSamples);

    /** Whether a buffer of that shape stays within `limitBytes`, without overflow
        for any int-sized shape. */
    bool fitsStorageLimit (juce::int64 numChannels, juce::int64 numSamples, juce::int64 limitBytes);

    /** Decodes `count` sample words into `destination`. Words that `words` does not
        hold count as 0 before unscrambling. */
    void decodeSamples (ByteView words, float* destination, int count, bool crypted);

    /** Codes samples as words (little-endian float, or scrambled int) into `destination`,
        which holds 4 bytes per sample. */
    void encodeSamples (const float* source, int count, bool crypted, char* destination);

    /** The strings that open an "AUDIODATA" payload, with their 0 bytes. */
    juce::MemoryBlock createAudioDataPrefix (int channel, int numSamples);
}
