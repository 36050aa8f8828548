#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of an item of the library's plug-in model.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::ItemIds
{
    extern const juce::Identifier id;
    extern const juce::Identifier displayName;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 2> allInOrder;
}
