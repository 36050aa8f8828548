#include "VYR_ImpulseRecordCoding.h"
#include "VYR_ImpulseFormat.h"
#include "StrictUtf8.h"

#include <cstring>
#include <limits>
#include <string>

namespace ImpulseRecordCoding
{
    namespace
    {
        constexpr size_t bytesPerWord = 4;
        constexpr int stringChunkBytes = 256;
        constexpr int forwardChunkBytes = 4096;

        // Scrambled words are read straight into their destination a piece at a
        // time and decoded there while the piece is still in the cache.
        constexpr int decodePieceWords = 1 << 15;

        // Words that need coding on their way to a file pass through a buffer of
        // this many: large writes, as plain samples get, so that the file lands in
        // the page cache in large pieces, which later reads take faster.
        constexpr int encodePieceWords = 1 << 18;

        float floatOf (std::uint32_t bits) noexcept
        {
            float sample;
            std::memcpy (&sample, &bits, sizeof (sample));
            return sample;
        }

        /** Turns sample bit patterns into stored words and back: the same byte order
            change and mask both ways. A plain loop, which the compiler turns into
            vector instructions; `source` and `destination` must not overlap. */
        void codeWords (const void* source, void* destination, int numWords, std::uint32_t mask) noexcept
        {
            auto* from = static_cast<const char*> (source);
            auto* to = static_cast<char*> (destination);

            for (int i = 0; i < numWords; ++i)
            {
                std::uint32_t word;
                std::memcpy (&word, from + (size_t) i * bytesPerWord, bytesPerWord);
                word = juce::ByteOrder::swapIfBigEndian (word) ^ mask;
                std::memcpy (to + (size_t) i * bytesPerWord, &word, bytesPerWord);
            }
        }

        /** codeWords over words that stay where they are: the stored words of a
            read become samples in place. */
        forcedinline void codeWordsInPlace (float* words, int numWords, std::uint32_t mask) noexcept
        {
            for (int i = 0; i < numWords; ++i)
            {
                std::uint32_t word;
                std::memcpy (&word, words + i, bytesPerWord);
                word = juce::ByteOrder::swapIfBigEndian (word) ^ mask;
                std::memcpy (words + i, &word, bytesPerWord);
            }
        }

       #if (JUCE_INTEL && JUCE_64BIT) && (JUCE_GCC || JUCE_CLANG)
        /** The same loop in 256-bit vectors, twice the build's baseline width. It is
            the one pass that scrambling adds to a load, over words just read. */
        __attribute__ ((target ("avx2")))
        void codeWordsInPlaceAvx2 (float* words, int numWords, std::uint32_t mask) noexcept
        {
            codeWordsInPlace (words, numWords, mask);
        }

        void unscrambleInPlace (float* words, int numWords, std::uint32_t mask) noexcept
        {
            static const bool hasAvx2 = __builtin_cpu_supports ("avx2");

            if (hasAvx2)
                codeWordsInPlaceAvx2 (words, numWords, mask);
            else
                codeWordsInPlace (words, numWords, mask);
        }
       #else
        void unscrambleInPlace (float* words, int numWords, std::uint32_t mask) noexcept
        {
            codeWordsInPlace (words, numWords, mask);
        }
       #endif

        /** The bytes of a string read from a stream in pieces: up to the next 0 byte,
            the end, or `maxBytes`. With `stepBack` the stream is set back to just
            after the 0 byte. */
        juce::String collectString (juce::InputStream& stream, juce::int64 maxBytes, int pieceBytes, bool stepBack)
        {
            juce::MemoryOutputStream bytes;
            char chunk[forwardChunkBytes];
            jassert (pieceBytes <= (int) sizeof (chunk));

            while ((juce::int64) bytes.getDataSize() < maxBytes)
            {
                auto wanted = (int) juce::jmin ((juce::int64) pieceBytes, maxBytes - (juce::int64) bytes.getDataSize());
                auto got = stream.read (chunk, wanted);

                if (got <= 0)
                    break;

                if (auto* zero = static_cast<const char*> (std::memchr (chunk, 0, (size_t) got)))
                {
                    auto length = (int) (zero - chunk);
                    bytes.write (chunk, (size_t) length);

                    if (stepBack)
                        stream.setPosition (stream.getPosition() - (got - length - 1));

                    break;
                }

                bytes.write (chunk, (size_t) got);
            }

            return stringFromBytes (static_cast<const char*> (bytes.getData()), bytes.getDataSize());
        }

        juce::int64 stringSize (const juce::String& text)
        {
            return (juce::int64) text.getNumBytesAsUTF8() + 1;
        }
    }

    juce::String stringFromBytes (const char* data, size_t size)
    {
        if (size == 0)
            return {};

        // Anything but well-formed UTF-8 (overlong forms included, which JUCE's own
        // check lets through) is read byte by byte as Latin-1: every byte stays
        // visible, and the string is one that a save writes back as it reads.
        if (size < (size_t) std::numeric_limits<int>::max() && StrictUtf8::isWellFormed (data, size))
            return juce::String::fromUTF8 (data, (int) size);

        // Each byte from 0x80 up takes two bytes of UTF-8; built in one pass, since
        // appending to a juce::String measures the whole string every time.
        std::string utf8;
        utf8.reserve (size * 2);

        for (size_t i = 0; i < size; ++i)
        {
            const auto byte = (std::uint8_t) data[i];

            if (byte < 0x80)
            {
                utf8 += (char) byte;
                continue;
            }

            utf8 += (char) (0xc0 | (byte >> 6));
            utf8 += (char) (0x80 | (byte & 0x3f));
        }

        return juce::String (juce::CharPointer_UTF8 (utf8.data()), juce::CharPointer_UTF8 (utf8.data() + utf8.size()));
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
        return collectString (stream, maxBytes, stringChunkBytes, true);
    }

    juce::String readStringUpTo (juce::InputStream& stream, juce::int64 maxBytes)
    {
        // A stream that cannot step back: bytes read ahead of the 0 byte are lost,
        // so the pieces are large.
        return collectString (stream, maxBytes, forwardChunkBytes, false);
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

    //==============================================================================
    bool checkBlockTag (const juce::String& tag, ImpulseLog& log)
    {
        if (! tag.equalsIgnoreCase (ImpulseFormat::blockTag))
        {
            log << ImpulseFormat::Text::unknownTag << tag << "\n";
            return false;
        }

        log << ImpulseFormat::Text::readBlockTag;
        return true;
    }

    std::optional<juce::int64> checkBlockSize (const juce::String& sizeText, juce::int64 bytesRemaining)
    {
        auto size = parseDigits (sizeText);

        if (! size.has_value() || (bytesRemaining >= 0 && *size > bytesRemaining))
            return std::nullopt;

        return (juce::int64) *size;
    }

    std::optional<juce::int64> readBlockHead (ImpulseByteReader& reader, ImpulseLog& log)
    {
        if (! checkBlockTag (reader.readString (unbounded), log))
            return std::nullopt;

        auto sizeText = reader.readString (unbounded);
        return checkBlockSize (sizeText, reader.getNumBytesRemaining());
    }

    std::optional<AudioDataHeader> readAudioDataHeader (ImpulseByteReader& reader, juce::int64 payloadEnd)
    {
        auto left = [&] { return payloadEnd - reader.getPosition(); };

        if (! reader.readString (left()).equalsIgnoreCase (ImpulseFormat::audioDataType))
            return std::nullopt;

        AudioDataHeader header;
        header.channelText = reader.readString (left());
        header.countText = reader.readString (left());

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

    juce::String readPictureText (ImpulseByteReader& reader, juce::int64 payloadEnd)
    {
        if (! reader.readString (payloadEnd - reader.getPosition()).equalsIgnoreCase (ImpulseFormat::pictureType))
            return {};

        return reader.readString (payloadEnd - reader.getPosition());
    }

    int readSampleWords (ImpulseByteReader& reader, juce::int64 dataEnd, float* destination, int count, bool crypted)
    {
        auto wanted = (int) juce::jlimit ((juce::int64) 0, (juce::int64) juce::jmax (0, count),
                                          (dataEnd - reader.getPosition()) / (juce::int64) bytesPerWord);
        auto mask = crypted ? ImpulseFormat::scrambleMask : 0u;

        // Plain words on a little-endian machine are the samples already: one read.
        if (mask == 0 && ! juce::ByteOrder::isBigEndian())
            return (int) (reader.read (destination, (juce::int64) wanted * (juce::int64) bytesPerWord)
                            / (juce::int64) bytesPerWord);

        // Read where they belong and decoded there, a cache-sized piece at a time:
        // one pass over memory, and no buffer in between.
        int available = 0;

        while (available < wanted)
        {
            auto pieceWords = juce::jmin (wanted - available, decodePieceWords);
            auto pieceBytes = reader.read (destination + available, (juce::int64) pieceWords * (juce::int64) bytesPerWord);
            auto wordsRead = (int) (pieceBytes / (juce::int64) bytesPerWord);

            unscrambleInPlace (destination + available, wordsRead, mask);
            available += wordsRead;

            if (wordsRead < pieceWords)
                break;
        }

        return available;
    }

    float missingWordSample (bool crypted) noexcept
    {
        return floatOf (crypted ? ImpulseFormat::scrambleMask : 0u);
    }

    void readSamples (ImpulseByteReader& reader, juce::int64 dataEnd, float* destination, int count, bool crypted)
    {
        auto available = readSampleWords (reader, dataEnd, destination, count, crypted);

        // A word cut short by the end of the data counts as 0 as a whole.
        std::fill (destination + available, destination + juce::jmax (available, count), missingWordSample (crypted));
    }

    //==============================================================================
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

    //==============================================================================
    bool writeBlockHead (juce::OutputStream& stream, juce::int64 payloadSize)
    {
        return stream.writeString (ImpulseFormat::blockTag) && stream.writeString (juce::String (payloadSize));
    }

    juce::int64 picturePayloadSize (const juce::String& pictureText)
    {
        return stringSize (ImpulseFormat::pictureType) + stringSize (pictureText);
    }

    bool writePicturePayload (juce::OutputStream& stream, const juce::String& pictureText)
    {
        return stream.writeString (ImpulseFormat::pictureType) && stream.writeString (pictureText);
    }

    juce::int64 audioDataPayloadSize (int channel, int numSamples)
    {
        return stringSize (ImpulseFormat::audioDataType) + stringSize (juce::String (channel))
             + stringSize (juce::String (numSamples))
             + (juce::int64) juce::jmax (0, numSamples) * (juce::int64) bytesPerWord;
    }

    bool writeAudioDataPayload (juce::OutputStream& stream, const float* samples, int numSamples,
                                int channel, bool crypted)
    {
        if (! (stream.writeString (ImpulseFormat::audioDataType)
                && stream.writeString (juce::String (channel))
                && stream.writeString (juce::String (numSamples))))
            return false;

        auto count = juce::jmax (0, numSamples);
        auto mask = crypted ? ImpulseFormat::scrambleMask : 0u;

        // Plain samples on a little-endian machine are already the words of the file.
        if (mask == 0 && ! juce::ByteOrder::isBigEndian())
            return count == 0 || stream.write (samples, (size_t) count * bytesPerWord);

        juce::HeapBlock<char> piece ((size_t) juce::jmin (encodePieceWords, count) * bytesPerWord);

        for (int start = 0; start < count; start += encodePieceWords)
        {
            auto words = juce::jmin (encodePieceWords, count - start);
            codeWords (samples + start, piece, words, mask);

            if (! stream.write (piece, (size_t) words * bytesPerWord))
                return false;
        }

        return true;
    }
}
