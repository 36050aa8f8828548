#pragma once

#include "AudioWindow.h"

namespace QnLib
{

/**
    A window defined by its weight at each index: the three buffer operations are
    written once here, so a further window needs only getWindowedSample, its name
    and its correction.
*/
class AbstractWindow : public AudioWindow
{
public:
    AbstractWindow() = default;

    void applyWindow (juce::AudioSampleBuffer& buffer) override;
    void fillWithInverseWindow (juce::AudioSampleBuffer& buffer) override;
    void fillWithWindow (juce::AudioSampleBuffer& buffer) override;

    /** Returns sample times the weight at index; inverseSpan is 1 / (numSamples - 1)
        for the buffer being processed, so that one period spans the buffer.
    */
    virtual float getWindowedSample (int index, float sample, float inverseSpan) = 0;

protected:
    // Single-precision 2π, 4π and 6π: every window's rounding depends on these exact floats.
    static constexpr float twoPi   = 6.2831855f;
    static constexpr float fourPi  = 12.566371f;
    static constexpr float sixPi   = 18.849556f;

private:
    template <typename NewValueFunction>
    void rewriteEverySample (juce::AudioSampleBuffer& buffer, NewValueFunction newValue);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AbstractWindow)
};

} // namespace QnLib
