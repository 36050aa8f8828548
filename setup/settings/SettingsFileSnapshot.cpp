#include "SettingsFileSnapshot.h"

#include "FileKind.h"
#include "SettingsFormat.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
    // Non-blocking, so that a FIFO swapped in after the check cannot hold the program.
    int openForReading (const juce::File& file)
    {
        return ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }

    /** The whole content, or nothing when a read fails or the file grows beyond the limit. */
    std::optional<juce::MemoryBlock> readAll (int descriptor)
    {
        juce::MemoryOutputStream content;
        char buffer[65536];

        for (;;)
        {
            const auto numRead = ::read (descriptor, buffer, sizeof (buffer));

            if (numRead == 0)
                return content.getMemoryBlock();

            if (numRead < 0 && errno == EINTR)
                continue;

            if (numRead < 0 || content.getDataSize() + (size_t) numRead > SettingsFormat::maxSize)
                return std::nullopt;

            content.write (buffer, (size_t) numRead);
        }
    }

    bool operator== (const timespec& a, const timespec& b) noexcept
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
}

bool SettingsFileSnapshot::Identity::operator== (const Identity& other) const noexcept
{
    return device == other.device && inode == other.inode && size == other.size
        && modified == other.modified && changed == other.changed;
}

SettingsFileSnapshot::SettingsFileSnapshot (const juce::File& fileToRead)
    : file (fileToRead)
{
}

SettingsFileSnapshot::~SettingsFileSnapshot()
{
    forget();
}

void SettingsFileSnapshot::refresh()
{
    if (! isCurrent())
        read();
}

void SettingsFileSnapshot::read()
{
    forget();
    entries = {};

    // Only a regular file is opened at all: opening a device can have effects of its own.
    if (! FileKind::isRegularFileOrLinkToOne (file))
        return;

    const auto descriptor = openForReading (file);

    if (descriptor < 0 || ! hold (descriptor))
        return;

    if (const auto content = readAll (descriptor))
        entries = SettingsFormat::read (*content);
    else
        forget();
}

bool SettingsFileSnapshot::hold (int descriptor)
{
    struct stat info {};

    // The identity is taken from the open file itself, before any byte of it is read: a
    // change made while reading shows as a different identity at the next look.
    if (::fstat (descriptor, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (descriptor);
        return false;
    }

    heldDescriptor = descriptor;
    identity = { info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim };
    return true;
}

bool SettingsFileSnapshot::isCurrent() const
{
    struct stat info {};

    return heldDescriptor >= 0
        && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
        && identity == Identity { info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim };
}

void SettingsFileSnapshot::rememberWritten (size_t numBytesWritten)
{
    forget();
    const auto descriptor = openForReading (file);

    if (descriptor >= 0 && hold (descriptor) && (size_t) identity.size != numBytesWritten)
        forget();       // not the file just written: someone has replaced it already
}

void SettingsFileSnapshot::forget()
{
    if (heldDescriptor >= 0)
        ::close (heldDescriptor);

    heldDescriptor = -1;
}
