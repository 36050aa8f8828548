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

    /** The whole content in one pass, however large; nothing when a read fails. */
    std::optional<juce::MemoryBlock> readAll (int descriptor, off_t sizeOnOpening)
    {
        // One byte more than the size, so that the end shows without growing the block.
        juce::MemoryBlock content ((size_t) juce::jmax (off_t (0), sizeOnOpening) + 1);
        size_t numFilled = 0;

        for (;;)
        {
            if (numFilled == content.getSize())
                content.setSize (2 * numFilled);    // the file grew while being read

            const auto numRead = ::read (descriptor, static_cast<char*> (content.getData()) + numFilled, content.getSize() - numFilled);

            if (numRead == 0)
            {
                content.setSize (numFilled);
                return content;
            }

            if (numRead < 0 && errno == EINTR)
                continue;

            if (numRead < 0)
                return std::nullopt;

            numFilled += (size_t) numRead;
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
    unreadable = false;

    // Only a regular file is opened at all: opening a device can have effects of its own.
    if (! FileKind::isRegularFileOrLinkToOne (file))
        return;

    const auto descriptor = openForReading (file);

    if (descriptor < 0)
    {
        unreadable = errno != ENOENT;
        return;
    }

    if (! hold (descriptor))
        return;

    const auto content = readAll (descriptor, identity.size);
    auto keys = content.has_value() ? SettingsFormat::read (*content) : std::nullopt;

    if (! keys.has_value())
    {
        unreadable = true;
        forget();
        return;
    }

    entries = std::move (*keys);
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
    unreadable = false;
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
