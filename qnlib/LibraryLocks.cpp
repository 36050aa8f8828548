#include "LibraryLocks.h"

// Separate objects rather than an array, so that each one's destruction is registered
// as soon as it stands.
namespace QnLib::libraryLocks
{
    juce::CriticalSection first;
    juce::CriticalSection second;
    juce::CriticalSection third;
}
