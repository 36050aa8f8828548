#pragma once

#include <juce_core/juce_core.h>

/**
    Writes a block of bytes into a file and tells the truth about it.

    JUCE's FileOutputStream keeps reporting an OK status after a short write on a
    full disk; only the write calls' results say so, and the last buffered bytes
    only reach the disk (or fail to) at the flush. This writer checks all three.
*/
class CheckedFileWriter final
{
public:
    enum class Outcome
    {
        written,        ///< every byte is in the file and flushed
        cannotOpen,     ///< the file could not be opened for writing
        cannotWrite     ///< the file was opened, but not every byte reached it
    };

    /** The stream buffer the installer writes through. */
    static constexpr size_t bufferSize = 16384;

    /** Makes the file hold exactly these bytes (an existing file is truncated first). A size below 1 leaves it empty. */
    static Outcome write (const juce::File& target, const char* data, int size);

private:
    CheckedFileWriter() = delete;
};
