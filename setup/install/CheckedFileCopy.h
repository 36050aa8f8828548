#pragma once

#include <juce_core/juce_core.h>

/**
    Copies a file and proves that the copy is whole.

    juce::File::copyFileTo reports success for a copy cut short on a full disk; a
    backup that is about to become the only copy of the user's file must be checked
    for its size and every byte before the original may go.
*/
class CheckedFileCopy final
{
public:
    /** Makes target a byte-for-byte copy of source, replacing an existing target; true only when verified. */
    static bool copy (const juce::File& source, const juce::File& target);

private:
    CheckedFileCopy() = delete;
};
