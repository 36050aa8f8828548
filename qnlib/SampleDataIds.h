#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of the sample data of the library's plug-in model.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::SampleDataIds
{
    extern const juce::Identifier sampleData;
    extern const juce::Identifier numSamples;
    extern const juce::Identifier numChannels;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 3> allInOrder;
}
