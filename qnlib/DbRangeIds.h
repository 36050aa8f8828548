#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of a decibel range.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::DbRangeIds
{
    extern const juce::Identifier dbRangeIdFrom;
    extern const juce::Identifier dbRangeIdTo;
    extern const juce::Identifier sinusWeightedId;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 3> allInOrder;
}
