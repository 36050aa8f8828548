/*
 * Classifies a path with stat and lstat alone, so nothing at the path is ever opened.
 */
#include "FileKind.h"

#include <sys/stat.h>

FileKind::Kind FileKind::of (const juce::File& file)
{
    const auto path = file.getFullPathName();
    struct stat info {};

    // stat follows links. When it fails but lstat still finds the entry, the entry is a link whose
    // target cannot be looked at.
    if (::stat (path.toRawUTF8(), &info) != 0)
        return ::lstat (path.toRawUTF8(), &info) == 0 ? danglingLink : nothing;

    if (S_ISREG (info.st_mode))
        return regularFile;

    return S_ISDIR (info.st_mode) ? directory : special;
}

namespace
{
    bool entryIs (const juce::File& file, mode_t type)
    {
        struct stat info {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && (info.st_mode & S_IFMT) == type;
    }
}

bool FileKind::isRegularFileItself (const juce::File& file)     { return entryIs (file, S_IFREG); }
bool FileKind::isDirectoryItself (const juce::File& file)       { return entryIs (file, S_IFDIR); }
