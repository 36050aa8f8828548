/*
 * Holds an exclusive flock on a lock file beside the settings file for the lifetime of the object.
 * The constructor opens or creates the file named after the settings file plus the lock suffix. It
 * rejects links and anything that is not a regular file, then retries a non-blocking lock every 2
 * ms until the timeout runs out. The stored result tells the caller whether the lock is held, and
 * the destructor releases it by closing the descriptor.
 */
#include "SettingsFileLock.h"

#include "SetupPaths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    juce::Result failure (const juce::File& lockFile, const juce::String& cause)
    {
        return juce::Result::fail ("Can't lock " + lockFile.getFullPathName() + ": " + cause);
    }

    juce::String describe (int errorNumber)
    {
        return juce::String (std::strerror (errorNumber));
    }
}

SettingsFileLock::SettingsFileLock (const juce::File& settingsFile, int timeoutMilliseconds)
    : result (juce::Result::ok())
{
    result = take (lockFileFor (settingsFile), timeoutMilliseconds);
}

SettingsFileLock::~SettingsFileLock()
{
    // Closing the only descriptor of the open file releases the lock.
    if (descriptor >= 0)
        ::close (descriptor);
}

juce::File SettingsFileLock::lockFileFor (const juce::File& settingsFile)
{
    return settingsFile.getSiblingFile (settingsFile.getFileName() + SetupPaths::lockFileSuffix);
}

juce::Result SettingsFileLock::take (const juce::File& lockFile, int timeoutMilliseconds)
{
    // Non-blocking, so that a FIFO at the name cannot hold the program; never through a link.
    descriptor = ::open (lockFile.getFullPathName().toRawUTF8(),
                         O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);

    if (descriptor < 0)
        return failure (lockFile, errno == ELOOP ? juce::String ("it is a link") : describe (errno));

    struct stat info {};

    if (::fstat (descriptor, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (descriptor);
        // Resetting the descriptor keeps the destructor from closing it a second time.
        descriptor = -1;
        return failure (lockFile, "not a regular file");
    }

    // A timeout of zero or less makes giveUpAt the current time, so the lock is tried exactly
    // once.
    const auto giveUpAt = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMilliseconds);

    for (;;)
    {
        if (::flock (descriptor, LOCK_EX | LOCK_NB) == 0)
            return juce::Result::ok();

        const auto cause = errno;

        // An interrupted call is retried just like contention, but any other error fails at once.
        if (cause != EWOULDBLOCK && cause != EINTR)
            return failure (lockFile, describe (cause));

        if (juce::Time::getMillisecondCounter() >= giveUpAt)
            return failure (lockFile, "another setup holds it");

        juce::Thread::sleep (2);
    }
}
