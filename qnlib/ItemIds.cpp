#include "ItemIds.h"

// Definition order is construction order at start-up; exit destroys them in reverse.
namespace QnLib::ItemIds
{
    const juce::Identifier id          { "id" };
    const juce::Identifier displayName { "displayName" };

    const std::array<const juce::Identifier*, 2> allInOrder
    {
        &id, &displayName
    };
}
