#include "BlackmanWindow2.h"

namespace QnLib
{

namespace
{
    constexpr float a0 = 0.42f;
    constexpr float a1 = 0.5f;
    constexpr float a2 = 0.08f;
    constexpr float amplitudeCorrection = 2.3809524f; // 1 / a0
    constexpr const char* name = "Blackman";
}

float BlackmanWindow2::getAmplitudeCorrection()    { return amplitudeCorrection; }
juce::String BlackmanWindow2::getName()            { return name; }

// Float throughout and in this order: the weights are defined by this rounding, which
// is why the ends come out at about -1.5e-8 rather than exactly 0.
float BlackmanWindow2::getWindowedSample (int index, float sample, float inverseSpan)
{
    const auto fi = float (index);
    const auto angle1 = (fi * twoPi) * inverseSpan;
    const auto angle2 = (fi * fourPi) * inverseSpan;
    const auto weight = (a0 - a1 * std::cos (angle1)) + a2 * std::cos (angle2);
    return sample * weight;
}

} // namespace QnLib
