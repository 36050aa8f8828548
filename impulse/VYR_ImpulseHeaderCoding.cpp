#include "VYR_ImpulseHeaderCoding.h"
#include "VYR_CfhDataReader.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_ImpulseRecordCoding.h"
#include "StrictUtf8.h"
#include "XmlReader.h"

#include <cstring>

juce::String encodeCfhData (const juce::String& text)
{
    juce::MemoryOutputStream compressed (ImpulseFormat::cfhCompressionCapacity);

    {
        juce::GZIPCompressorOutputStream zlib (compressed, ImpulseFormat::cfhCompressionLevel, 0);
        zlib.writeString (text);
        zlib.flush();
    }

    return juce::String (ImpulseFormat::cfhMarker)
         + juce::MemoryBlock (compressed.getData(), compressed.getDataSize()).toBase64Encoding();
}

juce::String decodeCfhData (juce::String value)
{
    CfhDataReader reader (value);
    juce::MemoryOutputStream text;

    for (auto piece = reader.nextPiece(); ! piece.empty(); piece = reader.nextPiece())
        text.write (piece.data(), piece.size());

    if (reader.isDamaged() || reader.isTooLong())
        return {};

    auto decoded = ImpulseRecordCoding::stringFromBytes (static_cast<const char*> (text.getData()), text.getDataSize());

    // Bytes read as Latin-1 may take more room than the cap allows.
    if (decoded.getNumBytesAsUTF8() > (size_t) ImpulseFormat::maxHeaderTextBytes)
        return {};

    return decoded;
}

namespace
{
    /** The header document coded in a "cfh_data" value, parsed while it is inflated. */
    std::unique_ptr<juce::XmlElement> readCodedHeaderXml (const juce::String& cfhData, juce::String* whyNot)
    {
        CfhDataReader reader (cfhData);

        // Text that is no UTF-8 ends the pieces here, to be read again below.
        auto inner = XmlReader::parsePieces ([&reader]
                                             {
                                                 auto piece = reader.nextPiece();

                                                 if (! reader.isUtf8())
                                                     return XmlReader::Piece { {}, true };

                                                 return XmlReader::Piece { piece, reader.hasTextEnded() };
                                             }, whyNot);

        // The verdict waits for the whole text and its checksum: the rest may still break a rule.
        while (! reader.nextPiece().empty()) {}

        if (reader.isDamaged() || reader.isTooLong())
        {
            if (whyNot != nullptr)
                *whyNot = reader.isDamaged() ? "damaged data" : "a text longer than the largest header";

            return nullptr;
        }

        // Any other text is read byte by byte as Latin-1, as the other strings of a file are.
        if (! reader.isUtf8())
            return XmlReader::parse (decodeCfhData (cfhData), whyNot);

        return inner;
    }
}

std::unique_ptr<juce::XmlElement> readImpulseHeaderXml (const char* text, size_t length, juce::String* whyNot)
{
    // A string of a file that is no UTF-8 is read byte by byte as Latin-1.
    auto outer = StrictUtf8::isWellFormed (text, length)
                   ? XmlReader::parse (text, length, whyNot)
                   : XmlReader::parse (ImpulseRecordCoding::stringFromBytes (text, length), whyNot);

    if (outer == nullptr)
        return nullptr;

    auto cfhData = outer->getStringAttribute (ImpulseFormat::Attribute::cfhData);

    if (cfhData.isEmpty())
        return outer;

    auto inner = readCodedHeaderXml (cfhData, whyNot);

    if (inner == nullptr && whyNot != nullptr)
        *whyNot = "in the header coded in " + juce::String (ImpulseFormat::Attribute::cfhData) + ": " + *whyNot;

    return inner;
}

std::unique_ptr<juce::XmlElement> readImpulseHeaderXml (juce::InputStream& stream, juce::String* whyNot)
{
    // The string's text is UTF-8 by now, whatever its bytes were.
    auto text = ImpulseRecordCoding::readString (stream);
    auto* utf8 = text.toRawUTF8();
    return readImpulseHeaderXml (utf8, std::strlen (utf8), whyNot);
}

juce::String createHeaderDocumentText (const juce::XmlElement& document)
{
    // What createDocument with an empty DTD, several lines, the XML declaration,
    // UTF-8 and a wrap length of 60 gives.
    juce::XmlElement::TextFormat format;
    format.customEncoding = ImpulseFormat::headerEncoding;
    format.addDefaultHeader = true;
    format.lineWrapLength = ImpulseFormat::headerWrapLength;
    return document.toString (format);
}
