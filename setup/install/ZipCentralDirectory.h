#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/**
    What a zip archive's central directory says about each entry that juce::ZipFile
    does not pass on: the CRC-32 of its content and the Unix permission bits of the
    system that packed it.

    The records come in central-directory order, the order in which juce::ZipFile
    reports its entries; describes() tells whether both read the same entries.
*/
class ZipCentralDirectory final
{
public:
    struct Record
    {
        juce::String name;
        juce::uint32 crc = 0;
        juce::uint32 externalAttributes = 0;
        bool packedOnUnix = false;          ///< the upper half of the attributes holds a Unix mode
    };

    /** Reads the directory of an archive held in memory; an archive it cannot read has no records. */
    ZipCentralDirectory (const char* data, size_t size);

    const std::vector<Record>& getRecords() const noexcept  { return records; }

    /** True when the archive lists exactly these entries, in this order. */
    bool describes (const juce::ZipFile& zip) const;

    /** The entry's Unix permission bits without set-user-id, set-group-id and sticky; -1 when the archive gives none. */
    int getPermissions (int index) const;

private:
    bool read (const juce::uint8* data, size_t size);

    std::vector<Record> records;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZipCentralDirectory)
};
