#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace QnLib
{

/**
    A weighting window for blocks of audio samples, as used before spectral analysis.

    A window weights a buffer in place, fills it with its weight curve or with the
    complement of that curve, and gives its amplitude correction: the reciprocal of
    its constant coefficient, by which windowed data is scaled back to its level.
    Windows carry no state.
*/
class AudioWindow
{
public:
    AudioWindow() = default;
    virtual ~AudioWindow() = default;

    /** 1 / a0, a0 being the window's constant coefficient. */
    virtual float getAmplitudeCorrection() = 0;

    /** Multiplies every sample of every channel by the weight for its index. */
    virtual void applyWindow (juce::AudioSampleBuffer& buffer) = 0;

    /** Overwrites every sample of every channel with 1 minus the weight for its index. */
    virtual void fillWithInverseWindow (juce::AudioSampleBuffer& buffer) = 0;

    /** Overwrites every sample of every channel with the weight for its index. */
    virtual void fillWithWindow (juce::AudioSampleBuffer& buffer) = 0;

    virtual juce::String getName() = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioWindow)
};

} // namespace QnLib
