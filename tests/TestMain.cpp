#include <juce_events/juce_events.h>
#include <gtest/gtest.h>

// Every test runs on a message thread of its own making, without a display.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
