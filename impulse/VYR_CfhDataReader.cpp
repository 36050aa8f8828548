#include "VYR_CfhDataReader.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_ImpulseRecordCoding.h"
#include "StrictUtf8.h"

#include <cstring>

namespace
{
    // Enough for a typical header in one piece: each piece costs expat a call and a copy
    // of the bytes its last token leaves open.
    constexpr size_t pieceBytes = 1 << 16;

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

CfhDataReader::CfhDataReader (const juce::String& cfhData)
    : buffer (pieceBytes)
{
    if (! open (cfhData))
        damaged = textEnded = streamEnded = true;
}

CfhDataReader::~CfhDataReader()
{
    if (zlibOpen)
        inflateEnd (&zlib);
}

bool CfhDataReader::open (const juce::String& cfhData)
{
    if (! cfhData.startsWith (ImpulseFormat::cfhMarker))
        return false;

    auto base64Text = cfhData.substring (ImpulseFormat::cfhMarkerLength);

    if (! statesPlausibleByteCount (base64Text))
        return false;

    compressed.fromBase64Encoding (base64Text);
    zlib.next_in = static_cast<Bytef*> (compressed.getData());
    zlib.avail_in = (uInt) compressed.getSize();
    zlibOpen = inflateInit (&zlib) == Z_OK;
    return zlibOpen;
}

std::string_view CfhDataReader::nextPiece()
{
    if (textEnded)
    {
        inflateRestOfStream();
        return {};
    }

    // The start of a sequence that the last piece cut off comes first.
    std::memmove (buffer.get(), buffer.get() + carriedFrom, carried);
    auto numBytes = inflateMore (carried);
    carried = 0;

    // Nothing is handed out past the cap, which ends the text; what follows is not read.
    if (textBytes + numBytes > (size_t) ImpulseFormat::maxHeaderTextBytes)
    {
        tooLong = textEnded = streamEnded = true;
        return {};
    }

    if (! textEnded)
    {
        carried = StrictUtf8::bytesOfCutSequence (buffer.get(), numBytes);
        carriedFrom = numBytes - carried;
        numBytes -= carried;
    }

    utf8 = utf8 && StrictUtf8::isWellFormed (buffer.get(), numBytes);
    textBytes += numBytes;
    return { buffer.get(), numBytes };
}

size_t CfhDataReader::inflateMore (size_t start)
{
    auto* bytes = reinterpret_cast<Bytef*> (buffer.get());
    zlib.next_out = bytes + start;
    zlib.avail_out = (uInt) (pieceBytes - start);

    while (zlib.avail_out > 0 && ! textEnded)
    {
        auto* before = zlib.next_out;
        const auto result = inflate (&zlib, Z_FINISH);
        auto* zero = static_cast<Bytef*> (std::memchr (before, 0, (size_t) (zlib.next_out - before)));

        if (! isFullOutput (result))
            endStream (result);

        // The text ends at its 0 byte.
        if (zero != nullptr)
        {
            textEnded = true;
            return (size_t) (zero - bytes);
        }
    }

    return (size_t) (zlib.next_out - bytes);
}

void CfhDataReader::inflateRestOfStream()
{
    // Read on to the checksum, as far as the cap; the bytes are no part of the text.
    for (size_t inflated = 0; ! streamEnded && inflated <= (size_t) ImpulseFormat::maxHeaderTextBytes; inflated += pieceBytes)
    {
        zlib.next_out = reinterpret_cast<Bytef*> (buffer.get());
        zlib.avail_out = (uInt) pieceBytes;
        const auto result = inflate (&zlib, Z_FINISH);

        if (! isFullOutput (result))
            endStream (result);
    }
}

bool CfhDataReader::isFullOutput (int zlibResult) const noexcept
{
    // All the data is there from the start, so zlib is told to finish; it then says
    // Z_BUF_ERROR, as it does for data cut short, also when the output is full.
    return zlibResult == Z_OK || (zlibResult == Z_BUF_ERROR && zlib.avail_out == 0);
}

void CfhDataReader::endStream (int zlibResult) noexcept
{
    // Data cut short (no progress: Z_BUF_ERROR) ends the text as it stands.
    damaged = zlibResult != Z_STREAM_END && zlibResult != Z_BUF_ERROR;
    textEnded = streamEnded = true;
}
