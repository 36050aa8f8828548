/*
 * Declares the Hamming window: a final, non-copyable AbstractWindow that scales each sample by
 * 0.54 − 0.46·cos(2π·index·inverseSpan) and reports gain correction 1/0.54.
 */
#pragma once

#include "AbstractWindow.h"

namespace QnLib
{

/** The Hamming window. */
class HammingWindow final : public AbstractWindow
{
public:
    HammingWindow() = default;

    float getAmplitudeCorrection() override;
    juce::String getName() override;
    float getWindowedSample (int index, float sample, float inverseSpan) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HammingWindow)
};

} // namespace QnLib
