#include "VYR_ImpulseRecordCoding.h"
#include "VYR_ImpulseFormat.h"

#include <cstring>
#include <limits>

namespace ImpulseRecordCoding
{
    namespace
    {
        constexpr size_t bytesPerWord = 4;
        constexpr int readPieceWords = 1 << 14;
        constexpr int stringChunkBytes = 256;

        float floatOf (std::uint32_t bits) noexcept
        {
            float sample;
            std::memcpy (&sample, &bits, sizeof (sample));
            return sample;
        }

        /** Turns sample bit patterns into stored words and back: the same byte order
            change and mask both ways. `source` and `destination` may be the same.
            Works on groups of a fixed size, which the compiler turns into vector
            instructions. */
        void codeWords (const void* source, void* destination, int numWords, std::uint32_t mask) noexcept
        {
            constexpr int groupSize = 8;
            auto* from = static_cast<const char*> (source);
            auto* to = static_cast<char*> (destination);
            std::uint32_t group[groupSize];
            int i = 0;

            for (; i + groupSize <= numWords; i += groupSize)
            {
                std::memcpy (group, from + (size_t) i * bytesPerWord, sizeof (group));

                for (auto& word : group)
                    word = juce::ByteOrder::swapIfBigEndian (word) ^ mask;

                std::memcpy (to + (size_t) i * bytesPerWord, group, sizeof (group));
            }

            for (; i < numWords; ++i)
            {
                std::memcpy (group, from + (size_t) i * bytesPerWord, bytesPerWord);
                group[0] = juce::ByteOrder::swapIfBigEndian (group[0]) ^ mask;
                std::memcpy (to + (size_t) i * bytesPerWord, group, bytesPerWord);
            }
        }

        void appendString (juce::MemoryBlock& block, const juce::String& text)
        {
            auto utf8 = text.toUTF8();
            block.append (utf8.getAddress(), utf8.sizeInBytes());
        }
    }

    juce::String stringFromBytes (const char* data, size_t size)
    {
        if (size == 0)
            return {};

        if (size < (size_t) std::numeric_limits<int>::max()
             && juce::CharPointer_UTF8::isValidString (data, (int) size))
            return juce::String::fromUTF8 (data, (int) size);

        juce::String text;
        text.preallocateBytes (size * 2);

        for (size_t i = 0; i < size; ++i)
            text += juce::String::charToString ((juce::juce_wchar) (std::uint8_t) data[i]);

        return text;
    }

    juce::String readString (juce::InputStream& stream, juce::int64 maxBytes)
    {
        // Bytes already in memory are searched in one pass rather than one by one.
        if (auto* memory = dynamic_cast<juce::MemoryInputStream*> (&stream))
        {
            auto position = (size_t) memory->getPosition();
            auto* start = static_cast<const char*> (memory->getData()) + position;
            auto available = (size_t) juce::jlimit ((juce::int64) 0, (juce::int64) (memory->getDataSize() - position), maxBytes);

            if (available == 0)
                return {};

            auto* end = static_cast<const char*> (std::memchr (start, 0, available));
            auto length = end != nullptr ? (size_t) (end - start) : available;

            memory->skipNextBytes ((juce::int64) (end != nullptr ? length + 1 : length));
            return stringFromBytes (start, length);
        }

        // Read ahead in small pieces, then step back to just after the 0 byte.
        juce::MemoryOutputStream bytes;
        char chunk[stringChunkBytes];

        while ((juce::int64) bytes.getDataSize() < maxBytes)
        {
            auto wanted = (int) juce::jmin ((juce::int64) stringChunkBytes, maxBytes - (juce::int64) bytes.getDataSize());
            auto got = stream.read (chunk, wanted);

            if (got <= 0)
                break;

            if (auto* zero = static_cast<const char*> (std::memchr (chunk, 0, (size_t) got)))
            {
                auto length = (int) (zero - chunk);
                bytes.write (chunk, (size_t) length);
                stream.setPosition (stream.getPosition() - (got - length - 1));
                break;
            }

            bytes.write (chunk, (size_t) got);
        }

        return stringFromBytes (static_cast<const char*> (bytes.getData()), bytes.getDataSize());
    }

    std::optional<int> parseDigits (const juce::String& text)
    {
        if (! text.containsOnly (ImpulseFormat::decimalDigits))
            return std::nullopt;

        juce::int64 value = 0;

        for (auto c : text)
        {
            value = value * 10 + (c - '0');

            if (value > std::numeric_limits<int>::max())
                return std::nullopt;
        }

        return (int) value;
    }

    juce::int64 parseLeadingInteger (const juce::String& text)
    {
        // Far beyond any int, and far from overflowing while digits are added.
        constexpr juce::int64 saturation = (juce::int64) 1 << 40;

        auto s = text.getCharPointer().findEndOfWhitespace();
        const bool negative = *s == '-';

        if (negative)
            ++s;

        juce::int64 value = 0;

        for (auto c = *s; c >= '0' && c <= '9'; c = *++s)
            value = juce::jmin (saturation, value * 10 + (c - '0'));

        return negative ? -value : value;
    }

    std::optional<AudioDataHeader> readAudioDataHeader (juce::InputStream& stream, juce::int64 payloadEnd)
    {
        auto left = [&] { return payloadEnd - stream.getPosition(); };

        if (! readString (stream, left()).equalsIgnoreCase (ImpulseFormat::audioDataType))
            return std::nullopt;

        AudioDataHeader header;
        header.channelText = readString (stream, left());
        header.countText = readString (stream, left());

        auto count = parseDigits (header.countText);
        auto channel = parseDigits (header.channelText);

        if (count && channel)
        {
            header.numbersValid = true;
            header.count = *count;
            header.channel = *channel;
        }

        return header;
    }

    juce::int64 sampleStorageBytes (juce::int64 numChannels, juce::int64 numSamples)
    {
        constexpr juce::int64 pointerBytes = (juce::int64) sizeof (float*);
        constexpr juce::int64 allocationOverhead = 64;
        auto alignedSamples = (numSamples + 3) & ~(juce::int64) 3;

        return numChannels * (alignedSamples * (juce::int64) sizeof (float) + pointerBytes)
             + allocationOverhead;
    }

    bool fitsStorageLimit (juce::int64 numChannels, juce::int64 numSamples, juce::int64 limitBytes)
    {
        // One channel's bytes stay below 2^34 for any int length, so this division
        // form cannot overflow where the product could.
        auto perChannel = sampleStorageBytes (1, numSamples);

        return numChannels <= 1 ? perChannel <= limitBytes
                                : numChannels <= limitBytes / perChannel;
    }

    void readSamples (juce::InputStream& stream, juce::int64 dataEnd, float* destination, int count, bool crypted)
    {
        // The words land in place and are decoded there, a cache-sized piece at a time.
        auto wanted = (int) juce::jlimit ((juce::int64) 0, (juce::int64) juce::jmax (0, count),
                                          (dataEnd - stream.getPosition()) / (juce::int64) bytesPerWord);
        auto mask = crypted ? ImpulseFormat::scrambleMask : 0u;
        const bool decodeInPlace = mask != 0 || juce::ByteOrder::isBigEndian();
        int available = 0;

        while (available < wanted)
        {
            auto pieceWords = juce::jmin (wanted - available, readPieceWords);
            auto got = stream.read (destination + available, pieceWords * (int) bytesPerWord);
            auto gotWords = juce::jmax (0, got) / (int) bytesPerWord;

            if (decodeInPlace)
                codeWords (destination + available, destination + available, gotWords, mask);

            available += gotWords;

            if (gotWords < pieceWords)
                break;
        }

        // A word cut short by the end of the data counts as 0 as a whole.
        std::fill (destination + available, destination + juce::jmax (available, count), floatOf (mask));
    }

    void encodeSamples (const float* source, int count, bool crypted, char* destination)
    {
        if (count <= 0)
            return;

        codeWords (source, destination, count, crypted ? ImpulseFormat::scrambleMask : 0u);
    }

    juce::MemoryBlock createAudioDataPrefix (int channel, int numSamples)
    {
        juce::MemoryBlock prefix;
        appendString (prefix, ImpulseFormat::audioDataType);
        appendString (prefix, juce::String (channel));
        appendString (prefix, juce::String (numSamples));
        return prefix;
    }
}
