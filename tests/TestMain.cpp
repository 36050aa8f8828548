#include <juce_events/juce_events.h>
#include <gtest/gtest.h>
#include <cstdlib>

// Every test runs on a message thread of its own making, without a display.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Without a DISPLAY, JUCE tries ":0.0", which may be the Xvfb of an end-to-end test
    // running beside these headless tests. A display name that cannot exist keeps them off it.
    ::setenv ("DISPLAY", ":vyr-headless", 1);

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
