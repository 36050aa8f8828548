#pragma once

#include "VYR_ImpulseByteReader.h"
#include "VYR_ImpulseLog.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>
#include <optional>

/** The record codec of a "vyr" file body: its strings, numbers, "BLOCK" record
    heads, payloads and sample words, read and written. Loading and saving use it,
    and so do the single-record operations of VYR_ImpulseFile, so that all of them
    read and write the same bytes. Nothing here keeps state. */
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

    //==============================================================================
    // Strings and numbers

    /** The text of bytes read from a file. Bytes that are not well-formed UTF-8
        (overlong forms included) are taken one character each (as Latin-1), since
        JUCE's UTF-8 handling of such sequences can read and write past their end. */
    juce::String stringFromBytes (const char* data, size_t size);

    /** Reads a string from a stream: the bytes up to the next 0 byte (which is
        consumed), the end of the stream, or `maxBytes`, whichever comes first. The
        bytes of a MemoryInputStream are searched where they lie; any other stream
        is read ahead and set back to just after the 0 byte. A body read by
        ImpulseByteReader takes its strings through ImpulseByteReader::readString,
        which follows the same rule. */
    juce::String readString (juce::InputStream& stream, juce::int64 maxBytes = unbounded);

    /** The same string from a stream that cannot step back, such as an inflating
        one: bytes that it read ahead of the 0 byte are consumed with the string. */
    juce::String readStringUpTo (juce::InputStream& stream, juce::int64 maxBytes);

    /** The value of a string of decimal digits; nothing when it holds another
        character or exceeds the int range. The empty string counts as 0. */
    std::optional<int> parseDigits (const juce::String& text);

    /** The value of the leading decimal number after white space and an optional
        minus sign, as juce::String::getIntValue reads it (0 without digits), but in
        64 bits so that no text can overflow it. */
    juce::int64 parseLeadingInteger (const juce::String& text);

    //==============================================================================
    // Reading records

    /** Whether the tag of a record head is "BLOCK" (in any case), logging what
        the format logs for it. */
    bool checkBlockTag (const juce::String& tag, ImpulseLog& log);

    /** The payload size that a record head's size string states; nothing when the
        string is no number, or states more than the `bytesRemaining` after it
        (which only damage gives; a negative count means the end is not known).
        Either ends the body. */
    std::optional<juce::int64> checkBlockSize (const juce::String& sizeText, juce::int64 bytesRemaining);

    /** Reads and checks a "BLOCK" record head: its payload size, or nothing when
        the head ends the body. */
    std::optional<juce::int64> readBlockHead (ImpulseByteReader& reader, ImpulseLog& log);

    /** Reads the type, channel and count strings of a payload that ends at
        `payloadEnd`; nothing (with only the type consumed) when the type is not
        "AUDIODATA". */
    std::optional<AudioDataHeader> readAudioDataHeader (ImpulseByteReader& reader, juce::int64 payloadEnd);

    /** The picture text of a payload that ends at `payloadEnd`; empty when its type
        is not "PICTURE". */
    juce::String readPictureText (ImpulseByteReader& reader, juce::int64 payloadEnd);

    /** Reads up to `count` sample words, up to `dataEnd`, straight into
        `destination`; returns how many whole words the data held. */
    int readSampleWords (ImpulseByteReader& reader, juce::int64 dataEnd, float* destination, int count, bool crypted);

    /** The sample of a word that the data does not hold: the word counts as 0
        before unscrambling. */
    float missingWordSample (bool crypted) noexcept;

    /** Reads `count` sample words, up to `dataEnd`, straight into `destination`.
        Words the data does not hold count as 0 before unscrambling. */
    void readSamples (ImpulseByteReader& reader, juce::int64 dataEnd, float* destination, int count, bool crypted);

    //==============================================================================
    // Bounds of the sample storage

    /** Bytes that a juce::AudioBuffer<float> of that shape allocates (close enough to
        bound the allocations of a damaged file). */
    juce::int64 sampleStorageBytes (juce::int64 numChannels, juce::int64 numSamples);

    /** Whether a buffer of that shape stays within `limitBytes`, without overflow
        for any int-sized shape. */
    bool fitsStorageLimit (juce::int64 numChannels, juce::int64 numSamples, juce::int64 limitBytes);

    //==============================================================================
    // Writing records

    /** Writes the tag and size strings of a "BLOCK" record. */
    bool writeBlockHead (juce::OutputStream& stream, juce::int64 payloadSize);

    /** The size of the "PICTURE" payload that writePicturePayload writes. */
    juce::int64 picturePayloadSize (const juce::String& pictureText);

    bool writePicturePayload (juce::OutputStream& stream, const juce::String& pictureText);

    /** The size of the "AUDIODATA" payload that writeAudioDataPayload writes. */
    juce::int64 audioDataPayloadSize (int channel, int numSamples);

    /** Writes an "AUDIODATA" payload: its strings, then the words of `numSamples`
        samples (none when it is below 1), coded in small pieces where they need
        coding, and otherwise written straight from `samples`. */
    bool writeAudioDataPayload (juce::OutputStream& stream, const float* samples, int numSamples,
                                int channel, bool crypted);
}
