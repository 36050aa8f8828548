#include "DbRangeIds.h"

// Definition order is construction order at start-up; exit destroys them in reverse.
namespace QnLib::DbRangeIds
{
    const juce::Identifier dbRangeIdFrom   { "DbRangeIdFrom" };
    const juce::Identifier dbRangeIdTo     { "DbRangeIdTo" };
    const juce::Identifier sinusWeightedId { "SinusWeightedId" };

    const std::array<const juce::Identifier*, 3> allInOrder
    {
        &dbRangeIdFrom, &dbRangeIdTo, &sinusWeightedId
    };
}
