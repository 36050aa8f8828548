#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/**
    A buffered output stream into a file that it creates itself, and only if nothing
    holds the name yet: not a file, not a folder, not even a dangling link, which
    would otherwise carry the bytes to wherever it points.

    Unlike juce::FileOutputStream it reports every failed or short write: the first
    failure sticks, and every later write and flush returns false. Nothing is written
    after a failure.
*/
class ExclusiveFileOutputStream final : public juce::OutputStream
{
public:
    ExclusiveFileOutputStream (const juce::File& fileToCreate, size_t bufferSize);
    ~ExclusiveFileOutputStream() override;

    /** False when the file could not be created (its name was taken, or the folder refused). */
    bool openedOk() const noexcept      { return descriptor >= 0; }

    /** False once any write failed or came up short. */
    bool isHealthy() const noexcept     { return openedOk() && ! failed; }

    /** The system's error number of the failed opening or of the first failed write or
        sync; ENOSPC for a write that took nothing. 0 while all is well. */
    int getErrorNumber() const noexcept { return errorNumber; }

    /** Writes out the buffer and syncs the file to the disk; true when all of it got there. */
    bool flushAndSync();

    bool write (const void* data, size_t numBytes) override;
    void flush() override               { flushAndSync(); }
    juce::int64 getPosition() override  { return position; }
    bool setPosition (juce::int64 newPosition) override     { return newPosition == position; }

private:
    bool writeOut (const char* data, size_t numBytes);
    bool writeOutBuffer();
    void fail (int error) noexcept;

    int descriptor = -1;
    bool failed = false;
    int errorNumber = 0;
    juce::int64 position = 0;
    std::vector<char> buffer;
    size_t buffered = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExclusiveFileOutputStream)
};
