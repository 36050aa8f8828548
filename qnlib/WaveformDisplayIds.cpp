#include "WaveformDisplayIds.h"

// Definition order is construction order at start-up; exit destroys them in reverse.
namespace QnLib::WaveformDisplayIds
{
    const juce::Identifier showFullWaveForm { "ShowFullWaveForm" };

    const std::array<const juce::Identifier*, 1> allInOrder
    {
        &showFullWaveForm
    };
}
