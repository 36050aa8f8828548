#include "PluginArchive.h"

PluginArchive::PluginArchive (const char* data, int size)
    : stream (data, (size_t) juce::jmax (0, size), false),
      zip (stream)
{
}

int PluginArchive::getNumEntries() const
{
    return zip.getNumEntries();
}

juce::File PluginArchive::getEntryFile (int index, const juce::File& folder) const
{
    return juce::File (folder.getFullPathName() + "/" + zip.getEntry (index)->filename);
}

bool PluginArchive::unpackInto (const juce::File& folder)
{
    if (zip.uncompressTo (folder, true).failed())
        return false;

    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (! isUnpackedWhole (i, folder))
            return false;

    return true;
}

bool PluginArchive::isUnpackedWhole (int index, const juce::File& folder) const
{
    const auto* entry = zip.getEntry (index);
    const auto unpacked = folder.getChildFile (entry->filename);

    if (entry->filename.isEmpty())
        return true;    // JUCE unpacks nothing for a nameless entry

    if (entry->isSymbolicLink)
        return unpacked.isSymbolicLink();

    if (entry->filename.endsWithChar ('/'))
        return unpacked.isDirectory();

    return unpacked.existsAsFile() && unpacked.getSize() == entry->uncompressedSize;
}
