#include "VYR_ImpulseRecordCoding.h"
#include "VYR_ImpulseFormat.h"

#include <cstring>
#include <limits>

namespace ImpulseRecordCoding
{
    namespace
    {
        constexpr size_t bytesPerWord = 4;

        std::uint32_t readWord (const char* source) noexcept
        {
            std::uint32_t word;
            std::memcpy (&word, source, bytesPerWord);
            return juce::ByteOrder::swapIfBigEndian (word);
        }

        void writeWord (std::uint32_t word, char* destination) noexcept
        {
            word = juce::ByteOrder::swapIfBigEndian (word);
            std::memcpy (destination, &word, bytesPerWord);
        }

        std::uint32_t bitsOf (float sample) noexcept
        {
            std::uint32_t bits;
            std::memcpy (&bits, &sample, sizeof (bits));
            return bits;
        }

        float floatOf (std::uint32_t bits) noexcept
        {
            float sample;
            std::memcpy (&sample, &bits, sizeof (sample));
            return sample;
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

    juce::String readString (juce::InputStream& stream)
    {
        // Bytes already in memory are searched in one pass rather than one by one.
        if (auto* memory = dynamic_cast<juce::MemoryInputStream*> (&stream))
        {
            auto position = (size_t) memory->getPosition();
            size_t offset = 0;
            auto text = readString ({ static_cast<const char*> (memory->getData()) + position,
                                      memory->getDataSize() - position }, offset);
            memory->skipNextBytes ((juce::int64) offset);
            return text;
        }

        juce::MemoryOutputStream bytes;

        for (char c = 0; stream.read (&c, 1) == 1 && c != 0;)
            bytes.writeByte (c);

        return stringFromBytes (static_cast<const char*> (bytes.getData()), bytes.getDataSize());
    }

    juce::String readString (ByteView view, size_t& offset)
    {
        if (offset >= view.size)
            return {};

        auto* start = view.data + offset;
        auto available = view.size - offset;
        auto* end = static_cast<const char*> (std::memchr (start, 0, available));
        auto length = end != nullptr ? (size_t) (end - start) : available;

        offset += end != nullptr ? length + 1 : length;
        return stringFromBytes (start, length);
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

    std::optional<AudioDataHeader> parseAudioDataHeader (ByteView payload)
    {
        size_t offset = 0;

        if (! readString (payload, offset).equalsIgnoreCase (ImpulseFormat::audioDataType))
            return std::nullopt;

        AudioDataHeader header;
        header.channelText = readString (payload, offset);
        header.countText = readString (payload, offset);

        auto count = parseDigits (header.countText);
        auto channel = parseDigits (header.channelText);

        if (count && channel)
        {
            header.numbersValid = true;
            header.count = *count;
            header.channel = *channel;
        }

        header.words = { payload.data + offset, payload.size - offset };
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

    void decodeSamples (ByteView words, float* destination, int count, bool crypted)
    {
        auto available = (int) juce::jmin ((size_t) juce::jmax (0, count), words.size / bytesPerWord);
        auto mask = crypted ? ImpulseFormat::scrambleMask : 0u;

        for (int i = 0; i < available; ++i)
            destination[i] = floatOf (readWord (words.data + (size_t) i * bytesPerWord) ^ mask);

        // A word cut short by the end of the data counts as 0 as a whole.
        std::fill (destination + available, destination + juce::jmax (available, count), floatOf (mask));
    }

    void encodeSamples (const float* source, int count, bool crypted, char* destination)
    {
        auto mask = crypted ? ImpulseFormat::scrambleMask : 0u;

        for (int i = 0; i < count; ++i)
            writeWord (bitsOf (source[i]) ^ mask, destination + (size_t) i * bytesPerWord);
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
