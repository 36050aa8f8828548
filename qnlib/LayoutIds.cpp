/*
 * Defines the twelve layout property names as JUCE identifiers. allInOrder holds their addresses
 * in definition order, for code that walks them all.
 */
#include "LayoutIds.h"

// Definition order is construction order at start-up; exit destroys them in reverse.
namespace QnLib::LayoutIds
{
    // The first nine texts carry the __QLayout_ prefix and the trailing underscores. Identifiers
    // compare by exact text, so these never match a name such as plain Width or Height.
    const juce::Identifier group                         { "__QLayout_Group__" };
    const juce::Identifier shrinkable                    { "__QLayout_Shrinkable__" };
    const juce::Identifier borderRight                   { "__QLayout_BorderRight__" };
    const juce::Identifier borderBottom                  { "__QLayout_BorderBottom__" };
    const juce::Identifier borderLeft                    { "__QLayout_BorderLeft__" };
    const juce::Identifier borderTop                     { "__QLayout_BorderTop__" };
    const juce::Identifier height                        { "__QLayout_Height__" };
    const juce::Identifier width                         { "__QLayout_Width__" };
    const juce::Identifier justification                 { "__QLayout_Justification__" };
    // The last three texts have no prefix and are matched exactly, case included. Changing one
    // changes which existing names it finds.
    const juce::Identifier stretchableLayoutManagerState { "StretchableLayoutManagerState" };
    const juce::Identifier item                          { "Item" };
    const juce::Identifier position                      { "position" };

    const std::array<const juce::Identifier*, 12> allInOrder
    {
        &group, &shrinkable, &borderRight, &borderBottom,
        &borderLeft, &borderTop, &height, &width,
        &justification, &stretchableLayoutManagerState, &item, &position
    };
}
