#pragma once

#include "AbstractWindow.h"

namespace QnLib
{

/** The four-term Blackman-Harris window, evaluated half a sample to the right of each index. */
class BlackmanHarrisWindow final : public AbstractWindow
{
public:
    BlackmanHarrisWindow() = default;

    float getAmplitudeCorrection() override;
    juce::String getName() override;
    float getWindowedSample (int index, float sample, float inverseSpan) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlackmanHarrisWindow)
};

} // namespace QnLib
