#include "AbstractWindow.h"

namespace QnLib
{

// A buffer of one sample has no span for the period to cover: 1 / (numSamples - 1)
// would divide by zero and turn the sample into NaN. A single-point window is taken
// as weight 1, as in the usual definitions, so the sample passes through unchanged.
template <typename NewValueFunction>
void AbstractWindow::rewriteEverySample (juce::AudioSampleBuffer& buffer, NewValueFunction newValue)
{
    if (buffer.getNumChannels() <= 0)
        return;

    const auto numSamples = buffer.getNumSamples();
    const auto isSinglePoint = numSamples == 1;
    const auto inverseSpan = isSinglePoint ? 0.0f : 1.0f / float (numSamples - 1);

    const auto weighted = [this, isSinglePoint, inverseSpan] (int index, float sample)
    {
        return isSinglePoint ? sample : getWindowedSample (index, sample, inverseSpan);
    };

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int index = 0; index < buffer.getNumSamples(); ++index)
            samples[index] = newValue (weighted, index, samples[index]);
    }
}

void AbstractWindow::applyWindow (juce::AudioSampleBuffer& buffer)
{
    rewriteEverySample (buffer, [] (const auto& weighted, int index, float sample)
    {
        return weighted (index, sample);
    });
}

void AbstractWindow::fillWithInverseWindow (juce::AudioSampleBuffer& buffer)
{
    rewriteEverySample (buffer, [] (const auto& weighted, int index, float)
    {
        return 1.0f - weighted (index, 1.0f);
    });
}

void AbstractWindow::fillWithWindow (juce::AudioSampleBuffer& buffer)
{
    rewriteEverySample (buffer, [] (const auto& weighted, int index, float)
    {
        return weighted (index, 1.0f);
    });
}

} // namespace QnLib
