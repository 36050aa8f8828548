#include "PluginArchive.h"
#include "CheckedFileWriter.h"
#include "FileMove.h"
#include "InstallerTexts.h"

#include <sys/stat.h>
#include <zlib.h>

namespace
{
    // For entries packed on systems without Unix permissions.
    constexpr int defaultFilePermissions = 0644;
    constexpr int defaultFolderPermissions = 0755;

    /** Makes the folder a real one: a link in its place is replaced, never followed; any other file there refuses it. */
    bool makeRealFolder (const juce::File& folder)
    {
        if (folder.isSymbolicLink() && ! folder.deleteFile())
            return false;

        return folder.isDirectory() || (! folder.exists() && folder.createDirectory().wasOk());
    }

    /** Makes every folder below root, down to and including folder, a real one. */
    bool makeRealFolders (const juce::File& root, const juce::File& folder)
    {
        juce::Array<juce::File> path;

        for (auto f = folder; f.isAChildOf (root); f = f.getParentDirectory())
            path.insert (0, f);

        for (auto& f : path)
            if (! makeRealFolder (f))
                return false;

        return true;
    }

    bool setPermissions (const juce::File& file, int permissions)
    {
        return ::chmod (file.getFullPathName().toRawUTF8(), (mode_t) permissions) == 0;
    }

    juce::uint32 crcOf (const juce::MemoryBlock& block)
    {
        return (juce::uint32) ::crc32 (::crc32 (0L, Z_NULL, 0), static_cast<const Bytef*> (block.getData()), (uInt) block.getSize());
    }
}

PluginArchive::PluginArchive (const char* data, int size)
    : stream (data, (size_t) juce::jmax (0, size), false),
      zip (stream),
      directory (data, (size_t) juce::jmax (0, size))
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

juce::File PluginArchive::getTemporaryFile (const juce::File& target)
{
    return juce::File (target.getFullPathName() + InstallerTexts::temporarySuffix);
}

bool PluginArchive::unpackInto (const juce::File& folder)
{
    if (! directory.describes (zip))
        return false;

    std::vector<FolderPermissions> unpackedFolders;

    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (! unpackEntry (i, folder, unpackedFolders))
            return false;

    // Last, so that a folder that the archive makes read-only has received its files first.
    for (auto& unpacked : unpackedFolders)
        if (! setPermissions (unpacked.folder, unpacked.permissions))
            return false;

    return true;
}

bool PluginArchive::unpackEntry (int index, const juce::File& folder, std::vector<FolderPermissions>& unpackedFolders)
{
    const auto name = zip.getEntry (index)->filename.replaceCharacter ('\\', '/');

    if (name.isEmpty())
        return true;    // JUCE's reader makes nothing of a nameless entry

    const auto target = folder.getChildFile (name);

    if (! target.isAChildOf (folder))
        return false;

    if (name.endsWithChar ('/'))
    {
        unpackedFolders.push_back ({ target, getPermissions (index, defaultFolderPermissions) });
        return makeRealFolders (folder, target);
    }

    juce::MemoryBlock content;

    return makeRealFolders (folder, target.getParentDirectory())
        && readEntry (index, content)
        && placeFile (index, target, content);
}

/** Reads an entry's whole content and checks it against the archive's size and CRC-32. */
bool PluginArchive::readEntry (int index, juce::MemoryBlock& content)
{
    const auto expectedSize = zip.getEntry (index)->uncompressedSize;
    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (index));

    if (in == nullptr || expectedSize > std::numeric_limits<int>::max())
        return false;

    {
        juce::MemoryOutputStream out (content, false);
        // One byte more than the entry's size shows content that runs past it.
        out.writeFromInputStream (*in, expectedSize + 1);
    }

    return (juce::int64) content.getSize() == expectedSize
        && crcOf (content) == directory.getRecords()[(size_t) index].crc;
}

/** Writes the content beside the target and renames it into place, or leaves the target as it was. */
bool PluginArchive::placeFile (int index, const juce::File& target, const juce::MemoryBlock& content)
{
    const auto& entry = *zip.getEntry (index);
    const auto temporary = getTemporaryFile (target);
    bool placed = false;
    const juce::ScopeGuard removeUnlessPlaced { [&] { if (! placed) temporary.deleteFile(); } };

    // A leftover of an interrupted installation, or a link planted in its place, goes first:
    // the temporary file is created only where nothing holds its name.
    if (! temporary.deleteFile())
        return false;

    if (entry.isSymbolicLink)
    {
        placed = juce::File::createSymbolicLink (temporary, content.toString(), false)
              && FileMove::replacing (temporary, target);
        return placed;
    }

    placed = CheckedFileWriter::write (temporary, static_cast<const char*> (content.getData()), (int) content.getSize())
                 == CheckedFileWriter::Outcome::written
          && temporary.setLastModificationTime (entry.fileTime)
          && setPermissions (temporary, getPermissions (index, defaultFilePermissions))
          && FileMove::replacing (temporary, target);
    return placed;
}

int PluginArchive::getPermissions (int index, int permissionsIfNone) const
{
    const auto permissions = directory.getPermissions (index);
    return permissions >= 0 ? permissions : permissionsIfNone;
}
