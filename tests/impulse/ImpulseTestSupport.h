#pragma once

#include "TestSupport.h"
#include "VYR_ImpulseFile.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace ImpulseTestSupport
{
    using TestSupport::TempFolder;

    /** Builds file bytes by hand, item by item as the format's tables state them. */
    struct Bytes final
    {
        Bytes& string (const juce::String& text);       // UTF-8 and one 0 byte
        Bytes& raw (const juce::String& text);          // UTF-8, no 0 byte
        Bytes& raw (const juce::MemoryBlock& block);
        Bytes& floats (std::initializer_list<float> samples);
        Bytes& scrambled (std::initializer_list<float> samples);
        Bytes& word (std::uint32_t value);
        Bytes& block (const Bytes& payload);            // "BLOCK", size string, payload

        juce::File writeTo (const juce::File& file) const;

        juce::MemoryBlock data;
    };

    /** The text of an XML document as JUCE writes it for the "vyr" headers. */
    juce::String documentText (const juce::String& rootElement);

    /** A "cfh_data" value made here with zlib and the format's own text table. */
    juce::String cfhValueFor (const juce::String& innerDocument);
    /** The bytes as they are, valid UTF-8 or not; with `flippedByteFromEnd`, that byte
        of the compressed data (1 is the last byte of its checksum) is inverted. */
    juce::String cfhValueFor (const juce::MemoryBlock& innerDocumentBytes, size_t flippedByteFromEnd = 0);

    /** A whole outer header with that inner root element coded in "cfh_data". */
    juce::String codedOuterHeader (const juce::String& innerRootElement);

    /** "AUDIODATA" payload with plain or scrambled samples. */
    Bytes audioPayload (const juce::String& channel, const juce::String& count, std::initializer_list<float> samples, bool scrambled = false);

    std::uint32_t bitsOf (float sample);
    float floatOf (std::uint32_t bits);

    std::vector<float> channelOf (const VYR_VyrSampleBuffer& buffer, int channel);

    /** How far resident memory rises above its level at construction. */
    class PeakMemoryGrowth final
    {
    public:
        PeakMemoryGrowth();
        juce::int64 get() const;

    private:
        juce::int64 baseline = 0;
    };
}
