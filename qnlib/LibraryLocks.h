#pragma once

#include <juce_core/juce_core.h>

/** The library's three recursive locks, built unlocked at start-up and destroyed at exit. */
namespace QnLib::libraryLocks
{
    extern juce::CriticalSection first;
    extern juce::CriticalSection second;
    extern juce::CriticalSection third;
}
