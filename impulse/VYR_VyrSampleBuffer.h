#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Thrown when a sample buffer that should hold samples got no channel memory. */
class VyrMemoryException final
{
};

/** Throws VyrMemoryException when a buffer of at least one channel and one sample
    has no storage for its first channel; null and empty buffers pass. */
void checkSampleBufferAllocation (juce::AudioSampleBuffer* buffer);

/** The sample channels of one impulse response, with their sample rate.

    Deleted by its owner through a pointer to this class, hence the virtual
    destructor.
*/
class VYR_VyrSampleBuffer : public juce::AudioBuffer<float>
{
public:
    /** Throws VyrMemoryException (or std::bad_alloc) when the storage cannot be had. */
    VYR_VyrSampleBuffer (int channelCount, int sampleCount, double rate);
    virtual ~VYR_VyrSampleBuffer();

    double sampleRate;

    /** Set to -1 on construction; kept for the layout of the class, read by nothing. */
    int reserved;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYR_VyrSampleBuffer)
};
