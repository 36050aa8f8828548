#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of impulse responses and their sets.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::ImpulseIds
{
    extern const juce::Identifier impulse;
    extern const juce::Identifier impulseSet;
    extern const juce::Identifier impulseBank;
    extern const juce::Identifier sampleBufferInfoBlock;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 4> allInOrder;
}
