#include "SettingsFormat.h"

#include "XmlReader.h"

namespace
{
    const auto binaryMagic           = (int) juce::ByteOrder::littleEndianInt ("PROP");
    const auto compressedBinaryMagic = (int) juce::ByteOrder::littleEndianInt ("CPRP");

    /** Reads the binary body the way juce::PropertiesFile does: a count, then key and value
        pairs up to the count or the end of the bytes, whichever comes first; a pair with an
        empty key is skipped. One pass over the bytes, whatever their size. */
    class BinaryBody final
    {
    public:
        BinaryBody (const char* start, size_t size) : position (start), end (start + size) {}

        SettingsEntries read()
        {
            SettingsEntries entries;

            // Counted in 64 bits: the count may be any int, INT_MIN included.
            for (auto remaining = (juce::int64) readCount(); --remaining >= 0 && position < end;)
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

        /** The bytes up to the next 0 byte, or up to the end, kept as they are: JUCE's
            String holds UTF-8 bytes and takes them over unchanged, valid or not. */
        juce::String readString()
        {
            const auto* terminator = static_cast<const char*> (std::memchr (position, 0, (size_t) (end - position)));
            const auto* stringEnd = terminator != nullptr ? terminator : end;
            const auto* start = position;
            position = terminator != nullptr ? terminator + 1 : end;

            if (stringEnd == start)
                return {};

            return juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (stringEnd));
        }

        const char* position;
        const char* const end;
    };

    SettingsEntries readBinary (const juce::MemoryBlock& bytes)
    {
        return BinaryBody (static_cast<const char*> (bytes.getData()) + 4, bytes.getSize() - 4).read();
    }

    std::optional<SettingsEntries> readCompressedBinary (const juce::MemoryBlock& bytes)
    {
        juce::MemoryInputStream compressed (static_cast<const char*> (bytes.getData()) + 4, bytes.getSize() - 4, false);
        juce::GZIPDecompressorInputStream unpacking (compressed);
        juce::MemoryBlock body;

        // A small file may unpack to any size: stop at the limit instead of running out of memory.
        if (unpacking.readIntoMemoryBlock (body, (ssize_t) SettingsFormat::maxSize + 1) > SettingsFormat::maxSize)
            return std::nullopt;

        return BinaryBody (static_cast<const char*> (body.getData()), body.getSize()).read();
    }

    /** The text as JUCE takes it from a file's bytes. */
    juce::String textOf (const juce::MemoryBlock& bytes)
    {
        // JUCE reads one byte beyond a text that is nothing but a UTF-8 byte-order mark.
        if (bytes.getSize() == 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes.getData()))
            return {};

        return juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
    }

    /** Whether JUCE's one-line writer would write line breaks inside the element: it does
        so for an element that follows text, when that element holds elements or wraps its
        attributes, and its one-line form has no line break to write but a null pointer. */
    bool juceCannotWriteOnOneLine (const juce::XmlElement& element)
    {
        bool followsText = false;

        for (auto* child : element.getChildIterator())
        {
            if (child->isTextElement())
            {
                followsText = true;
                continue;
            }

            const auto breaksLines = child->getFirstChildElement() != nullptr || child->getNumAttributes() > 1;

            if ((followsText && breaksLines) || juceCannotWriteOnOneLine (*child))
                return true;

            followsText = false;
        }

        return false;
    }

    std::optional<SettingsEntries> readXml (const juce::MemoryBlock& bytes)
    {
        if (bytes.getSize() > SettingsFormat::maxSize)
            return std::nullopt;

        const auto document = XmlReader::parse (textOf (bytes));

        if (document == nullptr || ! document->getTagName().equalsIgnoreCase ("PROPERTIES"))
            return std::nullopt;

        SettingsEntries entries;

        for (auto* element : document->getChildIterator())
        {
            const auto name = element->getStringAttribute ("name");

            if (! element->getTagName().equalsIgnoreCase ("VALUE") || name.isEmpty())
                continue;

            // A value that is itself XML is stored as an element, anything else in "val".
            // JUCE's loader crashes on a value that its writer cannot put on one line.
            const auto* content = element->getFirstChildElement();

            if (content != nullptr && juceCannotWriteOnOneLine (*content))
                return std::nullopt;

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

    /** The string's bytes and its terminator, whatever the bytes: JUCE's writeString counts
        the bytes of a string that is not valid UTF-8 short and drops its terminator. */
    void writeString (juce::MemoryOutputStream& out, const juce::String& text)
    {
        const auto* bytes = text.toRawUTF8();
        out.write (bytes, std::strlen (bytes) + 1);
    }
}

std::optional<SettingsEntries> SettingsFormat::read (const juce::MemoryBlock& bytes)
{
    if (bytes.isEmpty())
        return SettingsEntries();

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
        writeString (out, entry.key);
        writeString (out, entry.value);
    });

    return out.getMemoryBlock();
}
