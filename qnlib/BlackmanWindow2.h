/*
 * Declares a stateless Blackman window; AbstractWindow's buffer loops call its getWindowedSample
 * for every index.
 */
#pragma once

#include "AbstractWindow.h"

namespace QnLib
{

/** The Blackman window, named "Blackman". */
class BlackmanWindow2 final : public AbstractWindow
{
public:
    BlackmanWindow2() = default;

    // Returns 2.3809524, one over a0 = 0.42.
    float getAmplitudeCorrection() override;
    juce::String getName() override;
    float getWindowedSample (int index, float sample, float inverseSpan) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlackmanWindow2)
};

} // namespace QnLib
