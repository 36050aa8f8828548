#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of the waveform display's settings.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::WaveformDisplayIds
{
    extern const juce::Identifier showFullWaveForm;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 1> allInOrder;
}
