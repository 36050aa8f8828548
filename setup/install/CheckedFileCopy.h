#pragma once

#include <juce_core/juce_core.h>

/**
    Copies a file into a new one and proves that the copy is whole.

    juce::File::copyFileTo reports success for a copy cut short on a full disk, and
    reads a device such as /dev/zero without end; a backup that may become the only
    copy of the user's file must be checked for every byte before it counts.
*/
class CheckedFileCopy final
{
public:
    enum class Outcome
    {
        copied,             ///< the copy holds every byte of the source, synced to the disk
        cannotReadSource,   ///< the source is not a regular file, or cannot be opened or read
        cannotWriteCopy     ///< the copy's name is taken, or not every byte reached it; no partial copy is left
    };

    /** Creates `copy` as a byte-for-byte copy of `source`. Nothing may hold the copy's name yet. */
    static Outcome copy (const juce::File& source, const juce::File& copy);

    /** True when both files can be read and hold the same bytes. */
    static bool holdSameBytes (const juce::File& a, const juce::File& b);

private:
    CheckedFileCopy() = delete;
};
