/*
 * Implements the rectangular window, whose weight is 1 everywhere. Its three buffer operations
 * have empty bodies, and the correction and name come from file-local constants.
 */
#include "RectangularWindow.h"

namespace QnLib
{

namespace
{
    constexpr float amplitudeCorrection = 1.0f;
    constexpr const char* name = "Rectangular";
}

float RectangularWindow::getAmplitudeCorrection()                    { return amplitudeCorrection; }
void RectangularWindow::applyWindow (juce::AudioSampleBuffer&)          {}
void RectangularWindow::fillWithInverseWindow (juce::AudioSampleBuffer&) {}
void RectangularWindow::fillWithWindow (juce::AudioSampleBuffer&)       {}
juce::String RectangularWindow::getName()                            { return name; }

} // namespace QnLib
