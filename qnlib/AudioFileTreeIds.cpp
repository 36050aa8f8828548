#include "AudioFileTreeIds.h"

// Definition order is construction order at start-up; exit destroys them in reverse.
namespace QnLib::AudioFileTreeIds
{
    const juce::Identifier audioFileTree { "AudioFileTree" };
    const juce::Identifier currentRoot   { "CurrentRoot" };

    const std::array<const juce::Identifier*, 2> allInOrder
    {
        &audioFileTree, &currentRoot
    };
}
