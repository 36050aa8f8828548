#include "SettingsFormat.h"

#include "XmlReader.h"

namespace
{
    const auto binaryMagic           = (int) juce::ByteOrder::littleEndianInt ("PROP");
    const auto compressedBinaryMagic = (int) juce::ByteOrder::littleEndianInt ("CPRP");

    /** Reads the binary body the way juce::PropertiesFile does: a count, then key and value
        pairs up to the count or the end of the bytes, whichever comes first; a pair with an
        empty key is skipped. */
    class BinaryBody final
    {
    public:
        BinaryBody (const char* start, size_t size) : position (start), end (start + size) {}

        SettingsEntries read()
        {
            SettingsEntries entries;

            for (auto remaining = readCount(); --remaining >= 0 && position < end;)
            {
                const auto key = readString();
                const auto value = readString();

                if (key.isNotEmpty())
                    entries.set (key, value);
            }

            return entries;
        }

    private:
        int readCount()
        {
            // As an input stream reads it: 0 when fewer than four bytes are left.
            if (end - position < 4)
            {
                position = end;
                return 0;
            }

            const auto count = (int) juce::ByteOrder::littleEndianInt (position);
            position += 4;
            return count;
        }

        /** The bytes up to the next 0 byte, or up to the end. */
        juce::String readString()
        {
            const auto* terminator = static_cast<const char*> (std::memchr (position, 0, (size_t) (end - position)));
            const auto* stringEnd = terminator != nullptr ? terminator : end;
            const auto text = juce::String::fromUTF8 (position, (int) (stringEnd - position));
            position = terminator != nullptr ? terminator + 1 : end;
            return text;
        }

        const char* position;
        const char* const end;
    };

    SettingsEntries readBinary (const juce::MemoryBlock& bytes)
    {
        return BinaryBody (static_cast<const char*> (bytes.getData()) + 4, bytes.getSize() - 4).read();
    }

    SettingsEntries readCompressedBinary (const juce::MemoryBlock& bytes)
    {
        juce::MemoryInputStream compressed (static_cast<const char*> (bytes.getData()) + 4, bytes.getSize() - 4, false);
        juce::GZIPDecompressorInputStream unpacking (compressed);
        juce::MemoryBlock body;

        // A small file may unpack to any size: stop at the limit instead of running out of memory.
        if (unpacking.readIntoMemoryBlock (body, (ssize_t) SettingsFormat::maxSize + 1) > SettingsFormat::maxSize)
            return {};

        return BinaryBody (static_cast<const char*> (body.getData()), body.getSize()).read();
    }

    SettingsEntries readXml (const juce::MemoryBlock& bytes)
    {
        const auto document = XmlReader::parse (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));

        if (document == nullptr || ! document->getTagName().equalsIgnoreCase ("PROPERTIES"))
            return {};

        SettingsEntries entries;

        for (auto* element : document->getChildIterator())
        {
            const auto name = element->getStringAttribute ("name");

            if (! element->getTagName().equalsIgnoreCase ("VALUE") || name.isEmpty())
                continue;

            // A value that is itself XML is stored as an element, anything else in "val".
            const auto* content = element->getFirstChildElement();
            entries.set (name, content != nullptr
                                   ? content->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                   : element->getStringAttribute ("val"));
        }

        return entries;
    }

    int magicOf (const juce::MemoryBlock& bytes)
    {
        return bytes.getSize() >= 4 ? (int) juce::ByteOrder::littleEndianInt (bytes.getData()) : 0;
    }
}

SettingsEntries SettingsFormat::read (const juce::MemoryBlock& bytes)
{
    if (bytes.getSize() > maxSize)
        return {};

    const auto magic = magicOf (bytes);

    if (magic == binaryMagic)
        return readBinary (bytes);

    if (magic == compressedBinaryMagic)
        return readCompressedBinary (bytes);

    return readXml (bytes);
}

juce::MemoryBlock SettingsFormat::write (const SettingsEntries& entries)
{
    juce::MemoryOutputStream out;
    out.writeInt (binaryMagic);
    out.writeInt (entries.size());

    entries.forEach ([&out] (const SettingsEntries::Entry& entry)
    {
        out.writeString (entry.key);
        out.writeString (entry.value);
    });

    return out.getMemoryBlock();
}
