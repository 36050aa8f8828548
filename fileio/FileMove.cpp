#include "FileMove.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{
    /** Makes a finished rename survive a power cut: the folder's entry is what changed. */
    void syncFolderOf (const juce::File& file)
    {
        const auto folder = ::open (file.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        if (folder >= 0)
        {
            ::fsync (folder);
            ::close (folder);
        }
    }
}

bool FileMove::replacing (const juce::File& source, const juce::File& target)
{
    if (::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        return false;

    syncFolderOf (target);
    return true;
}

bool FileMove::withoutReplacing (const juce::File& source, const juce::File& target)
{
    const auto from = source.getFullPathName(), to = target.getFullPathName();

    if (::renameat2 (AT_FDCWD, from.toRawUTF8(), AT_FDCWD, to.toRawUTF8(), RENAME_NOREPLACE) != 0)
    {
        // A file system without the flag: a hard link claims the name just as exclusively.
        if (errno != EINVAL || ::link (from.toRawUTF8(), to.toRawUTF8()) != 0)
            return false;

        ::unlink (from.toRawUTF8());
    }

    syncFolderOf (target);
    return true;
}
