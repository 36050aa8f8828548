#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of the audio-file tree's state.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::AudioFileTreeIds
{
    extern const juce::Identifier audioFileTree;
    extern const juce::Identifier currentRoot;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 2> allInOrder;
}
