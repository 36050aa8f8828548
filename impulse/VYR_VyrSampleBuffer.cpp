/*
 * Allocates an impulse's float channels along with their sample rate, and turns a buffer that
 * should hold samples but got no storage into a VyrMemoryException.
 */
#include "VYR_VyrSampleBuffer.h"

void checkSampleBufferAllocation (juce::AudioSampleBuffer* buffer)
{
    if (buffer == nullptr || buffer->getNumSamples() < 1 || buffer->getNumChannels() < 1)
        return;

    if (buffer->getWritePointer (0) == nullptr)
        throw VyrMemoryException();
}

VYR_VyrSampleBuffer::VYR_VyrSampleBuffer (int channelCount, int sampleCount, double rate)
    : juce::AudioBuffer<float> (channelCount, sampleCount),
      sampleRate (rate),
      reserved (-1)
{
    checkSampleBufferAllocation (this);
}

VYR_VyrSampleBuffer::~VYR_VyrSampleBuffer() = default;
