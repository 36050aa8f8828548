#include "RegularFileInputStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFileInputStream::RegularFileInputStream (const juce::File& fileToRead)
    : file (fileToRead)
{
    open();
}

RegularFileInputStream::~RegularFileInputStream()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

void RegularFileInputStream::open()
{
    const auto path = file.getFullPathName();

    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    const auto opened = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (opened < 0)
    {
        const auto openError = errno;
        fail (openError == ENOENT ? juce::String (notFound)
                                  : cannotOpen + juce::String (std::strerror (openError)) + "): ");
        return;
    }

    struct stat info {};

    if (::fstat (opened, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (opened);
        fail (notARegularFile);
        return;
    }

    // O_NONBLOCK stays set: on Linux and macOS it changes nothing for reads of a
    // regular file, so clearing it would only cost two more calls per opening.
    descriptor = opened;
    totalLength = (juce::int64) info.st_size;
}

void RegularFileInputStream::fail (const juce::String& reason)
{
    error = reason + file.getFullPathName();
}

bool RegularFileInputStream::setPosition (juce::int64 newPosition)
{
    position = juce::jlimit ((juce::int64) 0, totalLength, newPosition);
    return openedOk();
}

int RegularFileInputStream::read (void* destination, int maxBytesToRead)
{
    jassert (destination != nullptr && maxBytesToRead >= 0);

    if (descriptor < 0 || maxBytesToRead <= 0)
        return 0;

    // Bounded by the size at opening, so that a file that grows meanwhile is read as it was.
    const auto wanted = (size_t) juce::jmin ((juce::int64) maxBytesToRead, totalLength - position);
    auto* bytes = static_cast<char*> (destination);
    size_t done = 0;

    while (done < wanted)
    {
        const auto numRead = ::pread (descriptor, bytes + done, wanted - done, (off_t) (position + (juce::int64) done));

        if (numRead < 0 && errno == EINTR)
            continue;

        if (numRead <= 0)
            break;

        done += (size_t) numRead;
    }

    position += (juce::int64) done;
    return (int) done;
}
