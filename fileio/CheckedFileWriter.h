#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    Writes files and tells the truth about it: the one place where the program's
    files reach the disk.

    JUCE's FileOutputStream keeps reporting an OK status after a short write on a
    full disk; only the write calls' results say so, and the last buffered bytes
    only reach the disk (or fail to) at the flush, which also syncs the file. This
    writer checks all three, and the size on disk after the flush, every time.
*/
class CheckedFileWriter final
{
public:
    enum class Outcome
    {
        written,        ///< every byte is in the file, flushed and synced
        cannotOpen,     ///< the file could not be opened for writing
        cannotWrite     ///< the file was opened, but not every byte reached it
    };

    /** Writes a file's content into the stream; false when a write failed. */
    using Content = std::function<bool (juce::OutputStream&)>;

    /** The stream buffer the installer writes through. */
    static constexpr size_t bufferSize = 16384;

    /** Makes the file hold exactly these bytes (an existing file is truncated first). A size below 1 leaves it empty. */
    static Outcome write (const juce::File& file, const char* data, int size);

    /** Makes the file hold exactly what the content writes (an existing file is truncated first). */
    static Outcome write (const juce::File& file, const Content& content, size_t streamBufferSize = bufferSize);

    /**
        Writes the content into `written` and then renames it over `target` in one step,
        so that the target is never missing nor cut short. On failure `written` is
        removed and the target stays as it was. `written` may be the target itself
        when the target does not exist yet.
    */
    static bool writeThenRename (const juce::File& written, const juce::File& target,
                                 const Content& content, size_t streamBufferSize = bufferSize);

private:
    CheckedFileWriter() = delete;
};
