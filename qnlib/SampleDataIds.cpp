#include "SampleDataIds.h"

// Definition order is construction order at start-up; exit destroys them in reverse.
namespace QnLib::SampleDataIds
{
    const juce::Identifier sampleData  { "SampleData" };
    const juce::Identifier numSamples  { "NumSamples" };
    const juce::Identifier numChannels { "NumChannels" };

    const std::array<const juce::Identifier*, 3> allInOrder
    {
        &sampleData, &numSamples, &numChannels
    };
}
