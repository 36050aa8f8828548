/*
 * Builds the byte images of "vyr" impulse files for tests by hand. Bytes appends items in order to
 * one MemoryBlock, and writeTo puts that block on disk. documentText, cfhValueFor and
 * codedOuterHeader produce header text; cfhValueFor compresses the inner document with zlib and
 * turns the result into text six bits at a time. audioPayload composes sample records.
 * PeakMemoryGrowth reads the process's memory figures from Linux's /proc.
 */
#include "ImpulseTestSupport.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace ImpulseTestSupport
{
    Bytes& Bytes::string (const juce::String& text)
    {
        raw (text);
        // The terminator follows the text, so "AB" becomes three bytes, the last of them 0.
        data.append ("", 1);
        return *this;
    }

    Bytes& Bytes::raw (const juce::String& text)
    {
        data.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
        return *this;
    }

    Bytes& Bytes::raw (const juce::MemoryBlock& block)
    {
        data.append (block.getData(), block.getSize());
        return *this;
    }

    Bytes& Bytes::word (std::uint32_t value)
    {
        // Little-endian order, so 0x01020304 is written as the bytes 04 03 02 01.
        const char little[] = { (char) (value & 0xff), (char) ((value >> 8) & 0xff),
                                (char) ((value >> 16) & 0xff), (char) (value >> 24) };
        data.append (little, sizeof (little));
        return *this;
    }

    Bytes& Bytes::floats (std::initializer_list<float> samples)
    {
        for (auto sample : samples)
            word (bitsOf (sample));

        return *this;
    }

    Bytes& Bytes::scrambled (std::initializer_list<float> samples)
    {
        for (auto sample : samples)
            word (bitsOf (sample) ^ 0x6B21E94Du);

        return *this;
    }

    Bytes& Bytes::block (const Bytes& payload)
    {
        string ("BLOCK");
        // The size is decimal text with its own 0 and counts only the payload, so a 10-byte
        // payload gives "BLOCK", 0, "10", 0 and then the 10 bytes.
        string (juce::String ((juce::int64) payload.data.getSize()));
        return raw (payload.data);
    }

    juce::File Bytes::writeTo (const juce::File& file) const
    {
        // replaceWithData deletes the file when there is nothing to write.
        file.deleteFile();
        // FileOutputStream appends to an existing file, so deleting the file first makes the
        // stream start from an empty file.
        juce::FileOutputStream out (file);

        if (! data.isEmpty())
            out.write (data.getData(), data.getSize());

        return file;
    }

    juce::String documentText (const juce::String& rootElement)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n" + rootElement + "\r\n";
    }

    juce::String cfhValueFor (const juce::String& innerDocument)
    {
        // The text's UTF-8 bytes are passed without a terminator; the other overload adds the
        // single 0.
        return cfhValueFor (juce::MemoryBlock (innerDocument.toRawUTF8(), innerDocument.getNumBytesAsUTF8()));
    }

    juce::String cfhValueFor (const juce::MemoryBlock& innerDocumentBytes, size_t flippedByteFromEnd)
    {
        auto* first = static_cast<const Bytef*> (innerDocumentBytes.getData());
        std::vector<Bytef> source (first, first + innerDocumentBytes.getSize());
        source.push_back (0);

        // compressBound gives the worst-case size; compress2 rewrites compressedSize to the real
        // length, which the prefix and the loop both use.
        auto compressedSize = compressBound ((uLong) source.size());
        std::vector<Bytef> compressed (compressedSize);
        compress2 (compressed.data(), &compressedSize, source.data(), (uLong) source.size(), 5);

        // flippedByteFromEnd must not exceed compressedSize. A value of 1 inverts the last byte of
        // the compressed data.
        if (flippedByteFromEnd > 0)
            compressed[compressedSize - flippedByteFromEnd] ^= 0xff;

        // Six bits at a time, least significant bit first, through the format's table.
        const char* table = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
        // The output has one character per started group of six bits, so 10 compressed bytes (80
        // bits) give 14 characters, and the last of them holds 2 bits.
        auto numBits = (size_t) compressedSize * 8;
        std::string text = "abe6f4214" + std::to_string (compressedSize) + ".";

        for (size_t bit = 0; bit < numBits; bit += 6)
        {
            int value = 0;

            for (size_t j = 0; j < 6 && bit + j < numBits; ++j)
                if ((compressed[(bit + j) / 8] >> ((bit + j) % 8)) & 1)
                    value |= 1 << j;

            text += table[value];
        }

        return juce::String (text);
    }

    juce::String codedOuterHeader (const juce::String& innerRootElement)
    {
        return documentText ("<VyrImpulseFile version=\"2.1\" cfh_data=\""
                             + cfhValueFor (documentText (innerRootElement)) + "\"/>");
    }

    Bytes audioPayload (const juce::String& channel, const juce::String& count, std::initializer_list<float> samples, bool scrambled)
    {
        Bytes payload;
        payload.string ("AUDIODATA").string (channel).string (count);
        // The count is passed as separate text, so it can disagree with the number of samples that
        // follow at 4 bytes each.
        return scrambled ? payload.scrambled (samples) : payload.floats (samples);
    }

    std::uint32_t bitsOf (float sample)
    {
        std::uint32_t bits;
        // memcpy copies the float's bits into the integer without changing them.
        std::memcpy (&bits, &sample, sizeof (bits));
        return bits;
    }

    float floatOf (std::uint32_t bits)
    {
        float sample;
        std::memcpy (&sample, &bits, sizeof (sample));
        return sample;
    }

    std::vector<float> channelOf (const VYR_VyrSampleBuffer& buffer, int channel)
    {
        auto* data = buffer.getReadPointer (channel);
        return { data, data + buffer.getNumSamples() };
    }

    namespace
    {
        juce::int64 statusBytes (const char* key)
        {
            // The figure after the key is in kB, so it is multiplied by 1024. If the key is
            // missing, the text is empty and the result is 0.
            auto line = juce::File ("/proc/self/status").loadFileAsString().fromFirstOccurrenceOf (key, false, false);
            return line.upToFirstOccurrenceOf ("\n", false, false).trim().getLargeIntValue() * 1024;
        }
    }

    PeakMemoryGrowth::PeakMemoryGrowth()
    {
        // Linux lets a process reset its own high-water mark.
        std::ofstream ("/proc/self/clear_refs") << "5";
        // get() later returns the peak since this reset minus this resident size.
        baseline = statusBytes ("VmRSS:");
    }

    juce::int64 PeakMemoryGrowth::get() const
    {
        return statusBytes ("VmHWM:") - baseline;
    }

}
