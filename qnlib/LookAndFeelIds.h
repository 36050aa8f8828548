#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of look-and-feel settings.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::LookAndFeelIds
{
    extern const juce::Identifier tabbedButtonBarInactiveColour;
    extern const juce::Identifier drawToggleButtonCentredTick;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 2> allInOrder;
}
