#pragma once

#include "ZipCentralDirectory.h"

#include <vector>

/**
    A plug-in bundle's zip archive held in memory (no copy of its own), and its
    checked unpacking.

    juce::ZipFile::uncompressTo writes through links, sets no permission bits, never
    checks a CRC and reports success for a file cut short on a full disk. unpackInto()
    does the unpacking itself: each entry's content is checked against the archive's
    size and CRC-32 before it reaches the disk, is written beside its place, synced,
    given the entry's permission bits and renamed into place. A link in the place of an
    entry, or of a folder on the way to one, is replaced and never followed, so nothing
    is written outside the folder. Entries that would leave the folder ("../", absolute
    names) stay refused, as JUCE refuses them.
*/
class PluginArchive final
{
public:
    PluginArchive (const char* data, int size);

    int getNumEntries() const;

    /** Where an entry lands: the folder's path + "/" + the entry's name (a folder entry's trailing "/" is dropped). */
    juce::File getEntryFile (int index, const juce::File& folder) const;

    /** Unpacks every entry below the folder, replacing existing files; true only when each entry landed as the archive holds it. */
    bool unpackInto (const juce::File& folder);

    /** The name an entry's content is written under before it is renamed into place. */
    static juce::File getTemporaryFile (const juce::File& target);

private:
    struct FolderPermissions
    {
        juce::File folder;
        int permissions;
    };

    bool unpackEntry (int index, const juce::File& folder, std::vector<FolderPermissions>& unpackedFolders);
    bool readEntry (int index, juce::MemoryBlock& content);
    bool placeFile (int index, const juce::File& target, const juce::MemoryBlock& content);
    int getPermissions (int index, int permissionsIfNone) const;

    juce::MemoryInputStream stream;
    juce::ZipFile zip;
    const ZipCentralDirectory directory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginArchive)
};
