#include "HammingWindow.h"

namespace QnLib
{

namespace
{
    constexpr float a0 = 0.54f;
    constexpr float a1 = 0.46f;
    constexpr float amplitudeCorrection = 1.8518518f; // 1 / a0
    constexpr const char* name = "Hamming";
}

float HammingWindow::getAmplitudeCorrection()    { return amplitudeCorrection; }
juce::String HammingWindow::getName()            { return name; }

// Float throughout and in this order: the weights are defined by this rounding.
float HammingWindow::getWindowedSample (int index, float sample, float inverseSpan)
{
    const auto angle = (float (index) * twoPi) * inverseSpan;
    const auto weight = std::cos (angle) * -a1 + a0;
    return weight * sample;
}

} // namespace QnLib
