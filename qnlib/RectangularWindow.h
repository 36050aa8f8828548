#pragma once

#include "AudioWindow.h"

namespace QnLib
{

/**
    The rectangular window: every weight is 1, so its buffer operations leave the
    buffer exactly as it was, samples and clear flag alike (filling writes neither
    1.0 nor, for the complement, 0.0).
*/
class RectangularWindow final : public AudioWindow
{
public:
    RectangularWindow() = default;

    float getAmplitudeCorrection() override;
    void applyWindow (juce::AudioSampleBuffer& buffer) override;
    void fillWithInverseWindow (juce::AudioSampleBuffer& buffer) override;
    void fillWithWindow (juce::AudioSampleBuffer& buffer) override;
    juce::String getName() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RectangularWindow)
};

} // namespace QnLib
