#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of layout properties.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::LayoutIds
{
    extern const juce::Identifier group;
    extern const juce::Identifier shrinkable;
    extern const juce::Identifier borderRight;
    extern const juce::Identifier borderBottom;
    extern const juce::Identifier borderLeft;
    extern const juce::Identifier borderTop;
    extern const juce::Identifier height;
    extern const juce::Identifier width;
    extern const juce::Identifier justification;
    extern const juce::Identifier stretchableLayoutManagerState;
    extern const juce::Identifier item;
    extern const juce::Identifier position;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 12> allInOrder;
}
