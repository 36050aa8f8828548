/*
 * Holds a POSIX descriptor opened with O_CREAT, O_EXCL and O_NOFOLLOW, plus a fixed-size buffer.
 * write fills the buffer, while writeOutBuffer and writeOut push bytes to the descriptor. The
 * first failure that fail records makes every later write and flush return false.
 */
#include "ExclusiveFileOutputStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

ExclusiveFileOutputStream::ExclusiveFileOutputStream (const juce::File& fileToCreate, size_t bufferSize)
    : buffer (juce::jmax ((size_t) 1, bufferSize))
{
    descriptor = ::open (fileToCreate.getFullPathName().toRawUTF8(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);

    if (descriptor < 0)
        errorNumber = errno;
}

ExclusiveFileOutputStream::~ExclusiveFileOutputStream()
{
    if (openedOk())
    {
        writeOutBuffer();
        ::close (descriptor);
    }
}

bool ExclusiveFileOutputStream::write (const void* data, size_t numBytes)
{
    if (! isHealthy())
        return false;

    // With a 16384-byte buffer holding 16000 bytes, writing 1000 more first writes out the 16000,
    // then buffers the 1000. Writing 20000 writes out the 16000, then sends all 20000 straight to
    // the descriptor.
    if (buffered + numBytes > buffer.size())
    {
        if (! writeOutBuffer())
            return false;

        if (numBytes >= buffer.size())
        {
            if (! writeOut (static_cast<const char*> (data), numBytes))
                return false;

            position += (juce::int64) numBytes;
            return true;
        }
    }

    std::memcpy (buffer.data() + buffered, data, numBytes);
    buffered += numBytes;
    position += (juce::int64) numBytes;
    return true;
}

bool ExclusiveFileOutputStream::flushAndSync()
{
    if (! writeOutBuffer())
        return false;

    if (::fsync (descriptor) != 0)
        fail (errno);

    return isHealthy();
}

bool ExclusiveFileOutputStream::writeOutBuffer()
{
    if (! isHealthy())
        return false;

    // buffered drops to 0 before the bytes go out, whether or not they all reach the file.
    return writeOut (buffer.data(), std::exchange (buffered, (size_t) 0));
}

bool ExclusiveFileOutputStream::writeOut (const char* data, size_t numBytes)
{
    while (numBytes > 0)
    {
        // ::write may take fewer bytes than asked, so the loop sends the rest from where the last
        // call stopped.
        const auto written = ::write (descriptor, data, numBytes);

        if (written < 0 && errno == EINTR)
            continue;

        // A write that takes nothing is a full disk as much as one that fails.
        if (written <= 0)
        {
            fail (written < 0 ? errno : ENOSPC);
            return false;
        }

        data += written;
        numBytes -= (size_t) written;
    }

    return true;
}

void ExclusiveFileOutputStream::fail (int error) noexcept
{
    if (! failed)
        errorNumber = error;

    failed = true;
}
