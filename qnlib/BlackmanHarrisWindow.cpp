#include "BlackmanHarrisWindow.h"

namespace QnLib
{

namespace
{
    constexpr float a0 = 0.35875f;
    constexpr float a1 = 0.48829f;
    constexpr float a2 = 0.14128f;
    constexpr float a3 = 0.01168f;
    constexpr float amplitudeCorrection = 2.7874565f; // 1 / a0
    constexpr const char* name = "Blackman Harris";
}

float BlackmanHarrisWindow::getAmplitudeCorrection()    { return amplitudeCorrection; }
juce::String BlackmanHarrisWindow::getName()            { return name; }

// Evaluated at index + 0.5 over a period of numSamples - 1: the curve sits half a sample
// to the right, so its last weight repeats its first and it peaks before the middle.
// Float throughout and in this order: the weights are defined by this rounding.
float BlackmanHarrisWindow::getWindowedSample (int index, float sample, float inverseSpan)
{
    const auto x = float (index) + 0.5f;
    const auto angle1 = (twoPi * x) * inverseSpan;
    const auto angle2 = (x * fourPi) * inverseSpan;
    const auto angle3 = (x * sixPi) * inverseSpan;
    const auto weight = ((std::cos (angle1) * -a1 + a0) + std::cos (angle2) * a2) - std::cos (angle3) * a3;
    return weight * sample;
}

} // namespace QnLib
