/*
 * Tests VYR_VyrSampleBuffer and checkSampleBufferAllocation. The buffer keeps its shape and rate
 * and sets its reserved member to -1. Empty shapes and a rate of zero construct without throwing.
 * The check passes null, empty and filled buffers alike.
 */
#include "VYR_VyrSampleBuffer.h"

#include <gtest/gtest.h>

TEST (SampleBuffer, KeepsItsRateAndMarksTheSpareMember)
{
    VYR_VyrSampleBuffer buffer (2, 16, 44100.0);

    EXPECT_EQ (buffer.getNumChannels(), 2);
    EXPECT_EQ (buffer.getNumSamples(), 16);
    EXPECT_EQ (buffer.sampleRate, 44100.0);
    EXPECT_EQ (buffer.reserved, -1);
}

TEST (SampleBuffer, EmptyShapesAndARateOfZeroAreAccepted)
{
    struct Shape { int channels, samples; };

    for (auto shape : { Shape { 0, 0 }, Shape { 0, 10 }, Shape { 3, 0 } })
    {
        SCOPED_TRACE (juce::String (shape.channels) + "x" + juce::String (shape.samples));
        std::unique_ptr<VYR_VyrSampleBuffer> buffer;

        // Zero channels, zero samples or both must still construct, with the rate kept as given.
        EXPECT_NO_THROW (buffer = std::make_unique<VYR_VyrSampleBuffer> (shape.channels, shape.samples, 0.0));
        EXPECT_EQ (buffer->sampleRate, 0.0);
    }
}

TEST (SampleBuffer, AllocationCheckPassesNullEmptyAndFilledBuffers)
{
    juce::AudioSampleBuffer empty (1, 0);
    juce::AudioSampleBuffer filled (1, 8);

    EXPECT_NO_THROW (checkSampleBufferAllocation (nullptr));
    EXPECT_NO_THROW (checkSampleBufferAllocation (&empty));
    EXPECT_NO_THROW (checkSampleBufferAllocation (&filled));
}
