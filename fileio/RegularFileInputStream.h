#pragma once

#include <juce_core/juce_core.h>

/**
    Reads a regular file, and nothing else, without ever blocking on its opening.

    juce::FileInputStream opens whatever holds the name: a FIFO blocks the opening until
    someone writes into it, which may be never, and a device such as /dev/zero never
    ends. This stream opens the name without blocking, looks at what it opened, and keeps
    it only when it is a regular file (a link to one counts); the check is made on the
    opened file itself, so nothing swapped in after a look at the name can slip through.

    When the file cannot be read, openedOk() is false and getError() tells why, with the
    file's full path.
*/
class RegularFileInputStream final : public juce::InputStream
{
public:
    explicit RegularFileInputStream (const juce::File& fileToRead);
    ~RegularFileInputStream() override;

    const juce::File& getFile() const noexcept          { return file; }
    bool openedOk() const noexcept                      { return descriptor >= 0; }
    bool failedToOpen() const noexcept                  { return descriptor < 0; }

    /** Why the file cannot be read, then its full path; empty once it is open. */
    const juce::String& getError() const noexcept       { return error; }

    /** The file's size when it was opened. */
    juce::int64 getTotalLength() override               { return totalLength; }
    bool isExhausted() override                         { return position >= totalLength; }
    juce::int64 getPosition() override                  { return position; }
    bool setPosition (juce::int64 newPosition) override;
    int read (void* destination, int maxBytesToRead) override;

    static constexpr const char* notFound          = "File not found: ";
    static constexpr const char* notARegularFile   = "Not a regular file: ";
    static constexpr const char* cannotOpen        = "Cannot open the file (";

private:
    void open();
    void fail (const juce::String& reason);

    const juce::File file;
    int descriptor = -1;
    juce::int64 totalLength = 0, position = 0;
    juce::String error;

    JUCE_DECLARE_NON_COPYABLE (RegularFileInputStream)
};
