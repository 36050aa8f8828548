/*
 * Shared test helpers: scoped temporary folders and HOME, a size-limited tmpfs that can be filled,
 * a scope that runs as user and group 65534, symlinks, FIFOs, a check for a killed child's status,
 * and a comparison of an unpacked folder against a zip archive held in memory. ScopedTmpfs and
 * ScopedNobody record in mounted and active whether their setup succeeded, since mounting and
 * changing ids need privileges the process may lack. The nobody scope keeps the saved ids at 0,
 * which is what lets its destructor return to root.
 */
#include "TestSupport.h"

#include <csignal>
#include <cstdlib>
#include <grp.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport
{
    TempFolder::TempFolder()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      // The process id keeps tests that run side by side apart.
                      .getNonexistentChildFile ("vyr-test-" + juce::String (::getpid()), "", false))
    {
        folder.createDirectory();
        // Tests that drop to "nobody" must still reach the folders below.
        folder.setExecutePermission (true);
    }

    TempFolder::~TempFolder()
    {
        folder.deleteRecursively();
    }

    TemporaryHome::TemporaryHome()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      // The process id keeps tests that run side by side apart.
                      .getNonexistentChildFile ("vyr-test-home-" + juce::String (::getpid()), "", false)),
          previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    TemporaryHome::~TemporaryHome()
    {
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    // Mounts a tmpfs capped at the given size: 64 kilobytes gives the option "size=64k". If the
    // mount fails, mounted stays false and the folder stays an ordinary directory.
    ScopedTmpfs::ScopedTmpfs (const juce::File& point, int kilobytes)
        : mountPoint (point)
    {
        mountPoint.createDirectory();
        const auto options = "size=" + juce::String (kilobytes) + "k";
        mounted = ::mount ("tmpfs", mountPoint.getFullPathName().toRawUTF8(), "tmpfs", 0,
                           options.toRawUTF8()) == 0;
    }

    // Unmounts only what this object mounted. The mount point directory itself is left in place.
    ScopedTmpfs::~ScopedTmpfs()
    {
        if (mounted)
            ::umount (mountPoint.getFullPathName().toRawUTF8());
    }

    // Writes 4096-byte blocks until a write fails, then single bytes, so even the space too small
    // for a whole block is used up.
    void ScopedTmpfs::fill() const
    {
        juce::FileOutputStream filler (mountPoint.getNonexistentChildFile ("filler", ""));
        const juce::MemoryBlock block (4096, true);

        while (filler.write (block.getData(), block.getSize())) {}

        while (filler.writeByte (0)) {}
        filler.flush();
    }

    // Supplementary groups are dropped and the group is changed before the user, because once the
    // user is no longer root the group could not be changed. The && chain stops at the first
    // failure.
    ScopedNobody::ScopedNobody()
    {
        constexpr uid_t nobodyUser = 65534;
        constexpr gid_t nobodyGroup = 65534;

        active = ::setgroups (0, nullptr) == 0
              && ::setresgid (nobodyGroup, nobodyGroup, 0) == 0
              && ::setresuid (nobodyUser, nobodyUser, 0) == 0;
    }

    // The user is restored first; the saved id of 0 permits that, and being root again then
    // permits restoring the group. Both results are ignored.
    ScopedNobody::~ScopedNobody()
    {
        [[maybe_unused]] const auto userBack = ::setresuid (0, 0, 0);
        [[maybe_unused]] const auto groupBack = ::setresgid (0, 0, 0);
    }

    bool makeLink (const juce::File& link, const juce::File& destination)
{
    return ::symlink (destination.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
}

bool makeFifo (const juce::File& fifo)
{
    return ::mkfifo (fifo.getFullPathName().toRawUTF8(), 0666) == 0;
}

// Accepts both a direct SIGKILL and an exit code of 128 + SIGKILL, the code a shell exits with
// when its child was killed.
bool wasKilled (int status)
{
    return (WIFSIGNALED (status) && WTERMSIG (status) == SIGKILL)
        || (WIFEXITED (status) && WEXITSTATUS (status) == 128 + SIGKILL);
}

// Byte i holds i % 251, so the values run from 0 to 250 and then start again: byte 251 is 0 and
// byte 252 is 1.
juce::MemoryBlock makePattern (size_t size)
    {
        juce::MemoryBlock block (size);

        for (size_t i = 0; i < size; ++i)
            block[i] = (char) (i % 251);

        return block;
    }

    /** An entry that carries Unix permission bits must have them on disk, without set-user-id, set-group-id and sticky. */
    static bool hasPermissionsOf (const juce::ZipFile::ZipEntry& entry, const juce::File& unpacked)
    {
        // The upper 16 bits hold the Unix mode, and 0 means the entry carries none. For a mode of
        // 0100755, the file on disk must have exactly 0755 in its low 12 bits, so an extra
        // set-user-id bit fails the check. lstat checks a link's own mode, not its target's.
        const auto unixMode = entry.externalFileAttributes >> 16;
        struct stat info {};

        if (unixMode == 0)
            return true;

        return ::lstat (unpacked.getFullPathName().toRawUTF8(), &info) == 0
            && (info.st_mode & 07777) == (unixMode & 0777);
    }

    // The stream reads the caller's bytes without copying them. Each entry is reported at most
    // once: by its permissions, by not being a directory when its name ends in '/', or by contents
    // that differ. An empty result means the folder matches the archive.
    juce::StringArray findBundleDifferences (const juce::File& folder, const char* zipData, int zipSize)
    {
        juce::MemoryInputStream zipStream (zipData, (size_t) zipSize, false);
        juce::ZipFile zip (zipStream);
        juce::StringArray differences;

        if (zip.getNumEntries() == 0)
            differences.add ("(no entries in the archive)");

        for (int i = 0; i < zip.getNumEntries(); ++i)
        {
            const auto name = zip.getEntry (i)->filename;
            const auto unpacked = folder.getChildFile (name);

            if (! hasPermissionsOf (*zip.getEntry (i), unpacked))
            {
                differences.add (name + " (permissions)");
                continue;
            }

            if (name.endsWithChar ('/'))
            {
                if (! unpacked.isDirectory())
                    differences.add (name);

                continue;
            }

            std::unique_ptr<juce::InputStream> entry (zip.createStreamForEntry (i));
            juce::MemoryBlock expected;
            entry->readIntoMemoryBlock (expected);

            // readFile gives an empty block for a missing file, so a missing file is reported
            // unless its entry is empty.
            if (readFile (unpacked) != expected)
                differences.add (name);
        }

        return differences;
    }

    juce::StringArray textsOf (std::initializer_list<juce::String> texts)
    {
        juce::StringArray result;

        for (auto& text : texts)
            result.add (text);

        return result;
    }

    // The result of loadFileAsData is ignored, so a missing or unreadable file yields an empty
    // block.
    juce::MemoryBlock readFile (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block;
    }
}
