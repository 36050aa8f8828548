#include "HannWindow.h"

namespace QnLib
{

namespace
{
    constexpr float amplitudeCorrection = 2.0f; // 1 / 0.5
    constexpr const char* name = "Hann";
}

float HannWindow::getAmplitudeCorrection()    { return amplitudeCorrection; }
juce::String HannWindow::getName()            { return name; }

// Float throughout and in this order: the weights are defined by this rounding.
float HannWindow::getWindowedSample (int index, float sample, float inverseSpan)
{
    const auto angle = (float (index) * twoPi) * inverseSpan;
    const auto weight = (1.0f - std::cos (angle)) * 0.5f;
    return sample * weight;
}

} // namespace QnLib
