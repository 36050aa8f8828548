#pragma once

#include <juce_core/juce_core.h>

/**
    Renames within one folder, in one step. A link at the new name is replaced as a
    name, never followed.
*/
class FileMove final
{
public:
    /** Renames source to target, replacing whatever holds the target's name. */
    static bool replacing (const juce::File& source, const juce::File& target);

    /** Renames source to target only while nothing, not even a dangling link, holds the target's name. */
    static bool withoutReplacing (const juce::File& source, const juce::File& target);

private:
    FileMove() = delete;
};
