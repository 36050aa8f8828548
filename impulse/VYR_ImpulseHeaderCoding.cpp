#include "VYR_ImpulseHeaderCoding.h"
#include "VYR_ImpulseFormat.h"

#include <cstring>

namespace
{
    // Deflate expands at most about 1000:1, so a small damaged "cfh_data" could still
    // inflate to a large text; no real header comes near this ratio.
    constexpr juce::int64 maxInflatedHeaderFloor = 1 << 20;
    constexpr juce::int64 maxInflationRatio = 256;

    /** Reads up to the first 0 byte or the end of the data, at most maxBytes. */
    juce::String readStringUpTo (juce::InputStream& stream, juce::int64 maxBytes)
    {
        constexpr int chunkSize = 4096;
        juce::MemoryOutputStream text;
        char chunk[chunkSize];

        while (text.getDataSize() < (size_t) maxBytes)
        {
            auto wanted = (int) juce::jmin ((juce::int64) chunkSize, maxBytes - (juce::int64) text.getDataSize());
            auto numRead = stream.read (chunk, wanted);

            if (numRead <= 0)
                break;

            auto* end = static_cast<const char*> (std::memchr (chunk, 0, (size_t) numRead));
            text.write (chunk, end != nullptr ? (size_t) (end - chunk) : (size_t) numRead);

            if (end != nullptr)
                break;
        }

        return juce::String::fromUTF8 (static_cast<const char*> (text.getData()), (int) text.getDataSize());
    }

    std::unique_ptr<juce::XmlElement> parseDocument (const juce::String& text)
    {
        return juce::XmlDocument (text).getDocumentElement();
    }
}

juce::String encodeCfhData (const juce::String& text)
{
    juce::MemoryOutputStream compressed (ImpulseFormat::pictureBlockCapacity);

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

    juce::MemoryBlock compressed;
    compressed.fromBase64Encoding (value.substring (ImpulseFormat::cfhMarkerLength));

    juce::MemoryInputStream compressedStream (compressed, false);
    juce::GZIPDecompressorInputStream zlib (compressedStream);

    auto limit = maxInflatedHeaderFloor + maxInflationRatio * (juce::int64) compressed.getSize();
    return readStringUpTo (zlib, limit);
}

std::unique_ptr<juce::XmlElement> readImpulseHeaderXml (juce::InputStream& stream)
{
    auto outer = parseDocument (stream.readString());

    if (outer == nullptr)
        return nullptr;

    auto cfhData = outer->getStringAttribute (ImpulseFormat::Attribute::cfhData);

    if (cfhData.isEmpty())
        return outer;

    return parseDocument (decodeCfhData (cfhData));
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
