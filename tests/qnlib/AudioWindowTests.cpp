/*
 * Tests the window curves in QnLib::StaticWindows and the buffer operations of AbstractWindow. A
 * parameter table gives each named window's expected weights for five and eight samples. These are
 * checked on every channel of a three-channel buffer, and the inverse fill must give one minus
 * each weight. A recording subclass shows how AbstractWindow drives its per-sample hook: channel
 * after channel, index after index, with a span factor. Edge cases cover one-sample, channel-less
 * and sample-less buffers, and the rectangular window, which changes nothing.
 */
#include "StaticWindows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

constexpr float weightTolerance = 1.0e-6f;
constexpr int numTestChannels = 3;

struct WindowCase
{
    const char* caseName;
    QnLib::AudioWindow& window;
    const char* name;
    float amplitudeCorrection;
    std::vector<float> fiveSampleWeights;
    std::vector<float> eightSampleWeights;
};

const std::vector<WindowCase>& windowCases()
{
    using namespace QnLib::StaticWindows;

    // Built once and kept. The symmetric windows end on their edge value (0 for Blackman and Hann,
    // 0.08 for Hamming) and reach 1 at the middle of five samples. Eight samples have no middle
    // sample, so indices 3 and 4 share the top weight.
    static const std::vector<WindowCase> cases {
        { "Blackman", blackman, "Blackman", 2.3809524f,
          { 0.0f, 0.34f, 1.0f, 0.34f, 0.0f },
          { 0.0f, 0.09045342f, 0.459183f, 0.9203636f, 0.9203636f, 0.459183f, 0.09045342f, 0.0f } },
        { "Hann", hann, "Hann", 2.0f,
          { 0.0f, 0.5f, 1.0f, 0.5f, 0.0f },
          { 0.0f, 0.1882551f, 0.6112605f, 0.9504844f, 0.9504844f, 0.6112605f, 0.1882551f, 0.0f } },
        { "Hamming", hamming, "Hamming", 1.8518518f,
          { 0.08f, 0.54f, 1.0f, 0.54f, 0.08f },
          { 0.08f, 0.2531947f, 0.6423596f, 0.9544457f, 0.9544457f, 0.6423596f, 0.2531947f, 0.08f } },
        // Shifted by half a sample: peaks at index 3 of 8, and the last weight repeats the first.
        { "BlackmanHarris", blackmanHarris, "Blackman Harris", 2.7874565f,
          { 0.0217358f, 0.695764f, 0.695764f, 0.0217358f, 0.0217358f },
          { 0.004303506f, 0.1300887f, 0.6212328f, 1.0f, 0.6212328f, 0.1300887f, 0.004303506f, 0.004303506f } },
    };
    return cases;
}

void PrintTo (const WindowCase& windowCase, std::ostream* stream)
{
    *stream << windowCase.caseName;
}

// Every channel starts at the given value, so a fill that skips an index or a channel leaves the 7
// visible, far outside any weight.
juce::AudioBuffer<float> bufferFilledWith (float value, int numSamples)
{
    juce::AudioBuffer<float> buffer (numTestChannels, numSamples);
    for (int channel = 0; channel < numTestChannels; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), value, numSamples);
    return buffer;
}

void expectEveryChannelNear (const juce::AudioBuffer<float>& buffer, const std::vector<float>& expected)
{
    ASSERT_EQ (buffer.getNumSamples(), (int) expected.size());
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int index = 0; index < buffer.getNumSamples(); ++index)
            EXPECT_NEAR (buffer.getSample (channel, index), expected[(size_t) index], weightTolerance)
                << "channel " << channel << ", index " << index;
}

// Gives 1 − w for each weight, which is what fillWithInverseWindow must write; Hann's 0.5 stays
// 0.5 and its 0 ends become 1.
std::vector<float> complementOf (const std::vector<float>& weights)
{
    std::vector<float> result;
    for (auto weight : weights)
        result.push_back (1.0f - weight);
    return result;
}

/** A window that weights nothing and records how the buffer operations call it. */
class RecordingWindow final : public QnLib::AbstractWindow
{
public:
    struct Call { int index; float sample; float inverseSpan; };

    float getAmplitudeCorrection() override              { return 1.0f; }
    juce::String getName() override                      { return "Recording"; }

    // Returns the sample unchanged, so applying this window leaves the values as they were and
    // only the calls list shows what happened.
    float getWindowedSample (int index, float sample, float inverseSpan) override
    {
        calls.push_back ({ index, sample, inverseSpan });
        return sample;
    }

    std::vector<Call> calls;
};

class WindowWeights : public ::testing::TestWithParam<WindowCase> {};

TEST_P (WindowWeights, FillWritesTheCurveIntoEveryChannel)
{
    const auto& param = GetParam();
    for (const auto* weights : { &param.fiveSampleWeights, &param.eightSampleWeights })
    {
        auto buffer = bufferFilledWith (7.0f, (int) weights->size());
        param.window.fillWithWindow (buffer);
        expectEveryChannelNear (buffer, *weights);
    }
}

TEST_P (WindowWeights, FillWithInverseWritesOneMinusTheCurve)
{
    const auto& param = GetParam();
    for (const auto* weights : { &param.fiveSampleWeights, &param.eightSampleWeights })
    {
        auto buffer = bufferFilledWith (7.0f, (int) weights->size());
        param.window.fillWithInverseWindow (buffer);
        expectEveryChannelNear (buffer, complementOf (*weights));
    }
}

TEST_P (WindowWeights, NameAndCorrection)
{
    const auto& param = GetParam();
    EXPECT_EQ (param.window.getName(), juce::String (param.name));
    EXPECT_EQ (param.window.getAmplitudeCorrection(), param.amplitudeCorrection);
}

// With one sample the curve has no width, yet every operation must treat it as weight 1: apply
// keeps 0.75, fill writes 1, and the inverse fill writes 0.
TEST_P (WindowWeights, OneSampleBufferPassesItsSampleThrough)
{
    auto& window = GetParam().window;

    auto applied = bufferFilledWith (0.75f, 1);
    window.applyWindow (applied);
    expectEveryChannelNear (applied, { 0.75f });

    auto filled = bufferFilledWith (7.0f, 1);
    window.fillWithWindow (filled);
    expectEveryChannelNear (filled, { 1.0f });

    auto inverse = bufferFilledWith (7.0f, 1);
    window.fillWithInverseWindow (inverse);
    expectEveryChannelNear (inverse, { 0.0f });
}

INSTANTIATE_TEST_SUITE_P (QnLib, WindowWeights, ::testing::ValuesIn (windowCases()),
                          [] (const auto& testCase) { return std::string (testCase.param.caseName); });

TEST (BlackmanWindow2, EndsComeOutOfSinglePrecisionAtMinusTwoToTheMinus26)
{
    // 0.42f - 0.5f + 0.08f in float: the float coefficients decide this value, not the formula.
    auto buffer = bufferFilledWith (7.0f, 5);
    QnLib::StaticWindows::blackman.fillWithWindow (buffer);
    // Exact equality, not EXPECT_NEAR: the first and last samples on the first and last of the
    // three channels must carry the single-precision residue, not a clean zero.
    EXPECT_EQ (buffer.getSample (0, 0), -1.4901161e-8f);
    EXPECT_EQ (buffer.getSample (2, 4), -1.4901161e-8f);
}

TEST (HannWindow, ApplyWeightsTheSamplesInPlace)
{
    auto buffer = bufferFilledWith (2.0f, 5);
    QnLib::StaticWindows::hann.applyWindow (buffer);
    // Each sample of 2 is multiplied by the five-sample Hann weights 0, 0.5, 1, 0.5, 0, giving 0,
    // 1, 2, 1, 0.
    expectEveryChannelNear (buffer, { 0.0f, 1.0f, 2.0f, 1.0f, 0.0f });
}

TEST (AbstractWindow, CallsTheSampleOperationForEveryIndexWithTheSpanFactor)
{
    RecordingWindow window;
    juce::AudioBuffer<float> buffer (2, 5);
    for (int index = 0; index < 5; ++index)
        buffer.setSample (1, index, float (index));

    window.applyWindow (buffer);

    // Ten calls are 2 channels × 5 samples, and an index of call % 5 shows the channels are walked
    // one after the other, each from 0 up. The span factor for five samples is 0.25, that is 1 /
    // (5 − 1).
    ASSERT_EQ (window.calls.size(), 10u);
    for (size_t call = 0; call < 10; ++call)
    {
        EXPECT_EQ (window.calls[call].index, int (call % 5));
        EXPECT_EQ (window.calls[call].inverseSpan, 0.25f);
    }
    // Call 8 is channel 1, index 3, whose sample was set to 3.
    EXPECT_EQ (window.calls[8].sample, 3.0f);
}

TEST (AbstractWindow, BufferWithoutChannelsIsLeftAlone)
{
    RecordingWindow window;
    // Zero channels and the cleared flag set: no operation may call the hook or ask for a write
    // pointer, since in JUCE asking for one drops the cleared flag.
    juce::AudioBuffer<float> buffer (0, 16);
    buffer.clear();

    window.applyWindow (buffer);
    window.fillWithWindow (buffer);
    window.fillWithInverseWindow (buffer);

    EXPECT_TRUE (window.calls.empty());
    EXPECT_TRUE (buffer.hasBeenCleared());
}

TEST (AbstractWindow, BufferWithoutSamplesIsNoLongerClearButUnwritten)
{
    using Operation = void (QnLib::AudioWindow::*) (juce::AudioSampleBuffer&);
    for (auto operation : { Operation (&QnLib::AudioWindow::applyWindow),
                            Operation (&QnLib::AudioWindow::fillWithWindow),
                            Operation (&QnLib::AudioWindow::fillWithInverseWindow) })
    {
        RecordingWindow window;
        juce::AudioBuffer<float> buffer (2, 0);
        buffer.clear();

        (window.*operation) (buffer);

        EXPECT_TRUE (window.calls.empty());
        // With channels but no samples the hook is never called. The flag is gone, though, which
        // shows each operation still asked for a write pointer.
        EXPECT_FALSE (buffer.hasBeenCleared());
    }
}

TEST (RectangularWindow, LeavesEveryBufferExactlyAsItWas)
{
    // Unlike the curved windows, fill is not expected to write ones here. All three operations
    // must leave a buffer of values and a cleared buffer untouched, the cleared flag included.
    auto& window = QnLib::StaticWindows::rectangular;
    EXPECT_EQ (window.getName(), juce::String ("Rectangular"));
    EXPECT_EQ (window.getAmplitudeCorrection(), 1.0f);

    auto samples = bufferFilledWith (0.0f, 5);
    for (int index = 0; index < 5; ++index)
        samples.setSample (1, index, float (index) - 2.5f);
    const juce::AudioBuffer<float> original (samples);

    juce::AudioBuffer<float> cleared (2, 5);
    cleared.clear();

    for (auto* buffer : { &samples, &cleared })
    {
        window.applyWindow (*buffer);
        window.fillWithWindow (*buffer);
        window.fillWithInverseWindow (*buffer);
    }

    for (int channel = 0; channel < numTestChannels; ++channel)
        for (int index = 0; index < 5; ++index)
            EXPECT_EQ (samples.getSample (channel, index), original.getSample (channel, index));

    EXPECT_TRUE (cleared.hasBeenCleared());
    EXPECT_EQ (cleared.getMagnitude (0, 5), 0.0f);
}

} // namespace
