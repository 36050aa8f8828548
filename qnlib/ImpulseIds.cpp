#include "ImpulseIds.h"

// Definition order is construction order at start-up; exit destroys them in reverse.
namespace QnLib::ImpulseIds
{
    const juce::Identifier impulse               { "Impulse" };
    const juce::Identifier impulseSet            { "ImpulseSet" };
    const juce::Identifier impulseBank           { "ImpulseBank" };
    const juce::Identifier sampleBufferInfoBlock { "SampleBufferInfoBlock" };

    const std::array<const juce::Identifier*, 4> allInOrder
    {
        &impulse, &impulseSet, &impulseBank, &sampleBufferInfoBlock
    };
}
