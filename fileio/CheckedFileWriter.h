#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    Writes files and tells the truth about it: the one place where the program's
    files reach the disk.

    JUCE's FileOutputStream keeps reporting an OK status after a short write on a
    full disk, and follows a link to wherever it points. This writer creates every
    file itself, only where nothing holds the name yet (not even a dangling link),
    checks every write and the final sync, and removes what it created when any of
    them fails.
*/
class CheckedFileWriter final
{
public:
    enum class Outcome
    {
        written,        ///< every byte is in the file, flushed and synced
        cannotOpen,     ///< the file could not be created: its name is taken, or the folder refused
        cannotWrite     ///< the file was created, but not every byte reached it; it is gone again
    };

    /** Writes a file's content into the stream; false when a write failed. */
    using Content = std::function<bool (juce::OutputStream&)>;

    /** The stream buffer the installer writes through. */
    static constexpr size_t bufferSize = 16384;

    /** Creates the file with exactly these bytes. A size below 1 leaves it empty. */
    static Outcome write (const juce::File& file, const char* data, int size);

    /** Creates the file with exactly what the content writes. On failure, `failure` (when
        given) tells what went wrong, with the file's path and the system's reason. */
    static Outcome write (const juce::File& file, const Content& content, size_t streamBufferSize = bufferSize,
                          juce::String* failure = nullptr);

    /**
        Creates `written` with the content and then renames it over `target` in one step,
        so that the target is never missing nor cut short; a link at the target's name is
        replaced, not followed. On failure `written` is removed and the target stays as
        it was, and `failure` (when given) tells what went wrong, with the paths and the
        system's reason. `written` may be the target itself when nothing holds the
        target's name.
    */
    static bool writeThenRename (const juce::File& written, const juce::File& target,
                                 const Content& content, size_t streamBufferSize = bufferSize,
                                 juce::String* failure = nullptr);

    static constexpr const char* cannotCreate = "Cannot create ";
    static constexpr const char* cannotWriteTo = "Cannot write ";
    static constexpr const char* cannotRename = "Cannot rename ";

private:
    CheckedFileWriter() = delete;
};
