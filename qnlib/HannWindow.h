/*
 * Declares the Hann window: a final, non-copyable AbstractWindow that scales each sample by (1 −
 * cos(2π·index·inverseSpan))/2 and reports gain correction 2.
 */
#pragma once

#include "AbstractWindow.h"

namespace QnLib
{

/** The Hann window. */
class HannWindow final : public AbstractWindow
{
public:
    HannWindow() = default;

    float getAmplitudeCorrection() override;
    juce::String getName() override;
    float getWindowedSample (int index, float sample, float inverseSpan) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HannWindow)
};

} // namespace QnLib
