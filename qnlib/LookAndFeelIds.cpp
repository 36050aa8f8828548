#include "LookAndFeelIds.h"

// Definition order is construction order at start-up; exit destroys them in reverse.
namespace QnLib::LookAndFeelIds
{
    const juce::Identifier tabbedButtonBarInactiveColour { "TabbedButtonBarInactiveColour" };
    const juce::Identifier drawToggleButtonCentredTick   { "DrawToggleButtonCentredTick" };

    const std::array<const juce::Identifier*, 2> allInOrder
    {
        &tabbedButtonBarInactiveColour, &drawToggleButtonCentredTick
    };
}
