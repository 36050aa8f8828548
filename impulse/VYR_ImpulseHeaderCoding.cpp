#include "VYR_ImpulseHeaderCoding.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_ImpulseRecordCoding.h"
#include "XmlReader.h"

#include <cstring>

namespace
{
    /** JUCE's base-64 text starts with its byte count, and the decoder allocates
        whatever that count says; a count that the characters after it cannot
        carry is damage. */
    bool statesPlausibleByteCount (const juce::String& base64Text)
    {
        auto dot = base64Text.indexOfChar ('.');

        if (dot < 0)
            return true;   // decodes to nothing

        auto count = ImpulseRecordCoding::parseDigits (base64Text.substring (0, dot));
        auto numChars = (juce::int64) base64Text.length() - dot - 1;

        return count.has_value() && (juce::int64) *count * 8 <= numChars * 6 + 8;
    }
}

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
    if (! value.startsWith (ImpulseFormat::cfhMarker))
        return {};

    auto text = value.substring (ImpulseFormat::cfhMarkerLength);

    if (! statesPlausibleByteCount (text))
        return {};

    juce::MemoryBlock compressed;
    compressed.fromBase64Encoding (text);

    juce::MemoryInputStream compressedStream (compressed, false);
    juce::GZIPDecompressorInputStream zlib (compressedStream);

    // save writes no longer header, so a longer text is damage.
    auto headerText = ImpulseRecordCoding::readStringUpTo (zlib, (juce::int64) ImpulseFormat::maxHeaderTextBytes + 1);

    if (headerText.getNumBytesAsUTF8() > (size_t) ImpulseFormat::maxHeaderTextBytes)
        return {};

    return headerText;
}

std::unique_ptr<juce::XmlElement> readImpulseHeaderXml (juce::InputStream& stream, juce::String* whyNot)
{
    auto outer = XmlReader::parse (ImpulseRecordCoding::readString (stream), whyNot);

    if (outer == nullptr)
        return nullptr;

    auto cfhData = outer->getStringAttribute (ImpulseFormat::Attribute::cfhData);

    if (cfhData.isEmpty())
        return outer;

    auto inner = XmlReader::parse (decodeCfhData (cfhData), whyNot);

    if (inner == nullptr && whyNot != nullptr)
        *whyNot = "in the header coded in " + juce::String (ImpulseFormat::Attribute::cfhData) + ": " + *whyNot;

    return inner;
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
