#pragma once

#include <juce_core/juce_core.h>

/**
    A plug-in bundle's zip archive held in memory (no copy of its own), and its
    checked unpacking.

    juce::ZipFile::uncompressTo reports success for a file cut short on a full disk
    and never checks what it wrote; unpackInto() consults its result and then
    verifies that every file entry landed with its full size. Entries that would
    leave the folder ("../", absolute names) stay refused, as JUCE refuses them.
*/
class PluginArchive final
{
public:
    PluginArchive (const char* data, int size);

    int getNumEntries() const;

    /** Where an entry lands: the folder's path + "/" + the entry's name (a folder entry's trailing "/" is dropped). */
    juce::File getEntryFile (int index, const juce::File& folder) const;

    /** Unpacks every entry below the folder, overwriting existing files; true only when each file is whole. */
    bool unpackInto (const juce::File& folder);

private:
    bool isUnpackedWhole (int index, const juce::File& folder) const;

    juce::MemoryInputStream stream;
    juce::ZipFile zip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginArchive)
};
