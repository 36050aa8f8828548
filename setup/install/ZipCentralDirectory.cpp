/*
 * Reads the central directory of a zip archive held in memory. It first finds the end record by
 * scanning back from the tail, then walks the records from the directory offset that record gives.
 * For each entry it keeps the name, the CRC-32, the external attributes and whether a Unix mode is
 * present. Any bounds or signature failure clears all records, so describes() then matches only an
 * archive with zero entries. getPermissions indexes the records directly, so callers check
 * describes() and pass only indices within range.
 */
#include "ZipCentralDirectory.h"

namespace
{
    constexpr juce::uint32 endRecordSignature = 0x06054b50;
    constexpr juce::uint32 directoryRecordSignature = 0x02014b50;
    constexpr size_t endRecordSize = 22;
    constexpr size_t maxCommentSize = 0xffff;
    constexpr size_t directoryRecordSize = 46;

    // "Version made by": the high byte names the packing system.
    constexpr int unixHost = 3;
    constexpr int macOSHost = 19;

    juce::uint32 read32 (const juce::uint8* p)  { return juce::ByteOrder::littleEndianInt (p); }
    size_t read16 (const juce::uint8* p)        { return juce::ByteOrder::littleEndianShort (p); }

    /** The end record is the last thing in an archive, followed only by its comment. */
    const juce::uint8* findEndRecord (const juce::uint8* data, size_t size)
    {
        if (size < endRecordSize)
            return nullptr;

        // The comment is at most 65535 bytes, so the search covers only positions that can hold
        // the end record. For example, size 100 scans positions 78 down to 0, and the last
        // signature found from the back wins.
        const auto lowest = size - endRecordSize - juce::jmin (size - endRecordSize, maxCommentSize);

        for (auto pos = size - endRecordSize + 1; pos-- > lowest;)
            if (read32 (data + pos) == endRecordSignature)
                return data + pos;

        return nullptr;
    }
}

ZipCentralDirectory::ZipCentralDirectory (const char* data, size_t size)
{
    if (data == nullptr || ! read (reinterpret_cast<const juce::uint8*> (data), size))
        records.clear();
}

bool ZipCentralDirectory::read (const juce::uint8* data, size_t size)
{
    const auto* end = findEndRecord (data, size);

    if (end == nullptr)
        return false;

    // The end record holds the total entry count at offset 10 and the directory's start offset at
    // offset 16.
    const auto numEntries = read16 (end + 10);
    auto pos = (size_t) read32 (end + 16);

    // Some packers point just past the first record's signature; juce::ZipFile accepts that too.
    if (pos >= 4 && pos + 4 <= size && read32 (data + pos) != directoryRecordSignature
         && read32 (data + pos - 4) == directoryRecordSignature)
        pos -= 4;

    for (size_t i = 0; i < numEntries; ++i)
    {
        // Testing pos > size first keeps size - pos from wrapping around.
        if (pos > size || size - pos < directoryRecordSize || read32 (data + pos) != directoryRecordSignature)
            return false;

        const auto* record = data + pos;
        const auto nameLength = read16 (record + 28);
        // A record is 46 fixed bytes followed by the name, the extra field and the comment, whose
        // lengths sit at offsets 28, 30 and 32. For example, a 10-byte name with nothing else
        // gives a 56-byte record.
        const auto recordSize = directoryRecordSize + nameLength + read16 (record + 30) + read16 (record + 32);

        if (size - pos < recordSize)
            return false;

        // Only these two hosts store a mode in the upper 16 attribute bits, and a zero there
        // counts as no mode.
        const auto host = (int) (read16 (record + 4) >> 8);
        const auto attributes = read32 (record + 38);

        records.push_back ({ juce::String::fromUTF8 (reinterpret_cast<const char*> (record + directoryRecordSize), (int) nameLength),
                             read32 (record + 16),
                             attributes,
                             (host == unixHost || host == macOSHost) && (attributes >> 16) != 0 });
        pos += recordSize;
    }

    return true;
}

bool ZipCentralDirectory::describes (const juce::ZipFile& zip) const
{
    if ((size_t) zip.getNumEntries() != records.size())
        return false;

    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (zip.getEntry (i)->filename != records[(size_t) i].name)
            return false;

    return true;
}

int ZipCentralDirectory::getPermissions (int index) const
{
    const auto& record = records[(size_t) index];
    // For example, attributes 0x81ED0000 carry mode 0100755, and masking with 0777 gives 0755.
    return record.packedOnUnix ? (int) ((record.externalAttributes >> 16) & 0777) : -1;
}
