/*
 * Builds a zip archive in memory with every entry stored uncompressed. A local header, the name
 * and the raw content are written for each entry while its offset is noted. Central directory
 * records follow, repeating the shared fields and adding the Unix mode and that offset. An end
 * record gives the entry count and the directory's size and start. The add helpers set the file
 * type bits on the mode, so tests can plant files, folders, links or any raw mode and CRC.
 */
#include "CraftedZip.h"

#include <zlib.h>

namespace
{
    constexpr int versionNeeded = 20;
    // The made-by upper byte marks Unix, so readers take the external attributes' high 16 bits as
    // a Unix mode.
    constexpr int packedOnUnix = (3 << 8) | versionNeeded;
    constexpr short dosTime = 0, dosDate = (46 << 9) | (1 << 5) | 1;    // 2026-01-01

    juce::uint32 crcOf (const juce::MemoryBlock& block)
    {
        // The inner call yields zlib's starting CRC value, which the outer call extends over the
        // content.
        return (juce::uint32) ::crc32 (::crc32 (0L, Z_NULL, 0), static_cast<const Bytef*> (block.getData()), (uInt) block.getSize());
    }

    /** The fields that the local header and the directory record share, from "version needed" to the name's length. */
    void writeCommonFields (juce::MemoryOutputStream& out, const CraftedZip::Entry& entry)
    {
        out.writeShort (versionNeeded);
        out.writeShort (0);                                     // flags
        out.writeShort (0);                                     // stored
        out.writeShort (dosTime);
        out.writeShort (dosDate);
        // A CRC given in the entry overrides the computed one, so a test can plant a wrong one.
        out.writeInt ((int) entry.crc.value_or (crcOf (entry.content)));
        // Stored entries have equal compressed and uncompressed sizes, both the content length.
        out.writeInt ((int) entry.content.getSize());
        out.writeInt ((int) entry.content.getSize());
        out.writeShort ((short) entry.name.getNumBytesAsUTF8());
        out.writeShort (0);                                     // extra field
    }
}

CraftedZip& CraftedZip::add (Entry entry)
{
    entries.push_back (std::move (entry));
    return *this;
}

CraftedZip& CraftedZip::addFolder (const juce::String& name, juce::uint32 permissions)
{
    // A folder has no content, so its computed CRC is that of zero bytes.
    return add ({ name, {}, 0040000 | permissions, {} });
}

CraftedZip& CraftedZip::addFile (const juce::String& name, const juce::String& content, juce::uint32 permissions)
{
    return add ({ name, juce::MemoryBlock (content.toRawUTF8(), content.getNumBytesAsUTF8()), 0100000 | permissions, {} });
}

CraftedZip& CraftedZip::addLink (const juce::String& name, const juce::String& destination)
{
    // A link stores its destination path as its content, with the link type and all permission
    // bits.
    return add ({ name, juce::MemoryBlock (destination.toRawUTF8(), destination.getNumBytesAsUTF8()), 0120777, {} });
}

juce::MemoryBlock CraftedZip::build() const
{
    juce::MemoryOutputStream out;
    std::vector<int> offsets;

    for (auto& entry : entries)
    {
        // Noted before the header is written, so the directory record can point back at it.
        offsets.push_back ((int) out.getPosition());
        out.writeInt (0x04034b50);
        writeCommonFields (out, entry);
        out << entry.name;
        out << entry.content;
    }

    const auto directoryStart = (int) out.getPosition();

    for (size_t i = 0; i < entries.size(); ++i)
    {
        out.writeInt (0x02014b50);
        out.writeShort (packedOnUnix);
        writeCommonFields (out, entries[i]);
        out.writeShort (0);                                     // comment
        out.writeShort (0);                                     // disk
        out.writeShort (0);                                     // internal attributes
        // The mode goes to the upper half: 0100644 becomes 0x81A40000.
        out.writeInt ((int) (entries[i].unixMode << 16));
        out.writeInt (offsets[i]);
        out << entries[i].name;
    }

    // The directory's size is everything written since its start.
    const auto directorySize = (int) out.getPosition() - directoryStart;
    out.writeInt (0x06054b50);
    out.writeShort (0);
    out.writeShort (0);
    // This disk's count and the total count are the same, since the archive is a single disk.
    out.writeShort ((short) entries.size());
    out.writeShort ((short) entries.size());
    out.writeInt (directorySize);
    out.writeInt (directoryStart);
    out.writeShort (0);                                         // no comment
    return out.getMemoryBlock();
}
