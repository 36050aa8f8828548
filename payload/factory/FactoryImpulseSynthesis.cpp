#include "FactoryImpulseSynthesis.h"

#include <cmath>
#include <vector>

namespace FactoryImpulseSynthesis
{
namespace
{
    constexpr double sixtyDecibelsInNepers = 6.907755278982137;   // ln (1000)
    constexpr double trebleSplitHz = 2500.0;
    constexpr double dcBlockerHz = 15.0;
    constexpr double endFadeSeconds = 0.06;
    constexpr double noiseFadeSeconds = 0.02;
    constexpr double tailLevel = 0.2;             // diffuse tail against a direct sound of 1
    constexpr double crossPathGain = 0.55;        // true stereo: the far speaker reaches the ear weaker...
    constexpr double crossPathDelayMs = 0.35;     // ...and a little later
    constexpr double roomPeak = 0.7079457843841379;    // -3 dBFS: loud, never clipping
    constexpr double pinkNoiseRms = 0.12589254117941673; // -18 dBFS

    double gaussian (juce::Random& random)
    {
        // Box-Muller; 1 - nextDouble() lies in (0, 1], so the logarithm stays finite.
        const auto radius = std::sqrt (-2.0 * std::log (1.0 - random.nextDouble()));
        return radius * std::cos (juce::MathConstants<double>::twoPi * random.nextDouble());
    }

    int toSamples (double seconds)
    {
        // Rounds to the nearest sample: 0.06 s gives 2880 samples, 2.85 ms gives 136.8, hence 137.
        return juce::roundToInt (seconds * sampleRate);
    }

    double onePoleCoefficient (double cutoffHz)
    {
        // Coefficient a of the one-pole low-pass y += a (x - y); at 2500 Hz, a = 1 - exp (-0.327)
        // ≈ 0.279.
        return 1.0 - std::exp (-juce::MathConstants<double>::twoPi * cutoffHz / sampleRate);
    }

    /** Removes the constant part, as a microphone chain does: the response then
        adds no DC offset to what it is convolved with. */
    void removeDc (std::vector<double>& signal)
    {
        // First-order DC blocker y[n] = x[n] - x[n-1] + p y[n-1]; at 15 Hz p ≈ 0.99804, so only
        // content near and below that corner is weakened.
        const double pole = 1.0 - juce::MathConstants<double>::twoPi * dcBlockerHz / sampleRate;
        double previousInput = 0.0, previousOutput = 0.0;

        for (auto& sample : signal)
        {
            const double output = sample - previousInput + pole * previousOutput;
            previousInput = sample;
            previousOutput = output;
            sample = output;
        }
    }

    /** Raised-cosine fades, so that the signal starts and ends without a click. */
    std::vector<double> fadeEnvelope (size_t length, int fadeInSamples, int fadeOutSamples)
    {
        std::vector<double> envelope (length, 1.0);

        // The fade-in is 0 at the first sample; a count of zero skips the loop, so it never
        // divides by zero.
        for (int i = 0; i < fadeInSamples && (size_t) i < length; ++i)
            envelope[(size_t) i] *= 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * i / fadeInSamples);

        // Mirrors the fade-in from the last sample backwards; overlapping fades multiply.
        for (int i = 0; i < fadeOutSamples && (size_t) i < length; ++i)
            envelope[length - 1 - (size_t) i] *= 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * i / fadeOutSamples);

        return envelope;
    }

    void fade (std::vector<double>& signal, int fadeInSamples, int fadeOutSamples)
    {
        const auto envelope = fadeEnvelope (signal.size(), fadeInSamples, fadeOutSamples);
        for (size_t i = 0; i < signal.size(); ++i)
            signal[i] *= envelope[i];
    }

    /** Applies the fades and takes out what constant part remains under them, so
        the samples sum to zero: pink noise wanders far below the DC blocker's
        corner, and a burst of it would otherwise keep an offset. */
    void fadeWithoutOffset (std::vector<double>& signal, int fadeInSamples, int fadeOutSamples)
    {
        const auto envelope = fadeEnvelope (signal.size(), fadeInSamples, fadeOutSamples);
        double weightedSum = 0.0, weights = 0.0;

        for (size_t i = 0; i < signal.size(); ++i)
        {
            weightedSum += signal[i] * envelope[i];
            weights += envelope[i];
        }

        // Subtracting the weighted mean makes the sum of (x - offset)·e equal Σ x·e - offset·Σ e =
        // 0.
        const double offset = weightedSum / weights;
        for (size_t i = 0; i < signal.size(); ++i)
            signal[i] = (signal[i] - offset) * envelope[i];
    }

    void addEarlyReflections (std::vector<double>& signal, const Room& room, double directGain, juce::Random& random)
    {
        const double spreadSamples = room.earlySpreadMs * 0.001 * sampleRate;
        const double start = room.predelayMs * 0.001 * sampleRate;

        for (int i = 0; i < room.earlyReflections; ++i)
        {
            // Delays fall between 5 % and 100 % of the spread: 25 ms is 1200 samples, so after 120
            // samples of predelay reflections land between samples 180 and 1320.
            const double delay = spreadSamples * (0.05 + 0.95 * random.nextDouble());
            // A random 0.35 to 0.75 of the direct gain, times a fall from exp (-0.1) ≈ 0.90 for
            // the earliest to exp (-2) ≈ 0.14 for the latest.
            const double gain = directGain * (0.35 + 0.4 * random.nextDouble()) * std::exp (-2.0 * delay / spreadSamples);
            const auto index = (size_t) juce::roundToInt (start + delay);

            if (index < signal.size())
                signal[index] += random.nextBool() ? gain : -gain;
        }
    }

    /** Gaussian noise that swells over the early period and then decays, its
        treble faster than the rest, as air and soft surfaces absorb it. */
    void addDiffuseTail (std::vector<double>& signal, const Room& room, juce::Random& random)
    {
        const int onset = toSamples (room.predelayMs * 0.001);
        const double buildUpSeconds = room.earlySpreadMs * 0.001;
        // ln (1000) / T lowers the amplitude by a factor of 1000, 60 dB, after T seconds; a 0.55 s
        // decay with ratio 0.45 gives the treble 0.2475 s.
        const double lowDecayRate = sixtyDecibelsInNepers / room.decaySeconds;
        const double trebleDecayRate = sixtyDecibelsInNepers / (room.decaySeconds * room.trebleDecayRatio);
        const double split = onePoleCoefficient (trebleSplitHz);
        double low = 0.0;

        for (size_t n = (size_t) onset; n < signal.size(); ++n)
        {
            const double t = (double) (n - (size_t) onset) / sampleRate;
            const double noise = gaussian (random);
            // low is the noise through the one-pole low-pass at trebleSplitHz; treble is what that
            // low-pass took out, so the two bands add back to the noise.
            low += split * (noise - low);
            const double treble = noise - low;

            // sin² rises from 0 at the onset to 1 at the end of the early spread and stays at 1
            // after it.
            const double swell = t < buildUpSeconds ? std::pow (std::sin (juce::MathConstants<double>::halfPi * t / buildUpSeconds), 2.0)
                                                    : 1.0;
            signal[n] += tailLevel * swell * (low * std::exp (-lowDecayRate * t) + treble * std::exp (-trebleDecayRate * t));
        }
    }

    juce::AudioBuffer<float> toBuffer (const std::vector<std::vector<double>>& channels, double gain)
    {
        juce::AudioBuffer<float> buffer ((int) channels.size(), (int) channels.front().size());

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (channel, i, (float) (gain * channels[(size_t) channel][(size_t) i]));

        return buffer;
    }

    double peakOf (const std::vector<std::vector<double>>& channels)
    {
        double peak = 0.0;
        for (auto& channel : channels)
            for (auto sample : channel)
                peak = std::max (peak, std::abs (sample));
        return peak;
    }

    double rmsOf (const std::vector<std::vector<double>>& channels)
    {
        double sum = 0.0;
        size_t count = 0;
        for (auto& channel : channels)
        {
            for (auto sample : channel)
                sum += sample * sample;
            count += channel.size();
        }
        return std::sqrt (sum / (double) count);
    }

    // Each draw advances the channel's single stream, so reflections and tail share it: changing
    // the number of draws in one changes the other.
    juce::Random channelRandom (juce::uint32 seed, int channel)
    {
        // Each channel draws from its own stream, so the channels are decorrelated.
        return juce::Random ((juce::int64) seed * 1009 + channel * 7919 + 1);
    }
}

juce::AudioBuffer<float> synthesiseRoom (const Room& room, int numChannels, juce::uint32 seed)
{
    jassert (numChannels == 2 || numChannels == 4);
    std::vector<std::vector<double>> channels ((size_t) numChannels,
                                               std::vector<double> ((size_t) toSamples (room.lengthSeconds), 0.0));

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto& signal = channels[(size_t) channel];
        auto random = channelRandom (seed, channel);
        // In true stereo channels 1 and 2 are the crossing paths: their direct sound and
        // reflections are weaker, and their direct sound comes 0.35 ms later.
        const bool crossPath = numChannels == 4 && (channel == 1 || channel == 2);
        const double directGain = crossPath ? crossPathGain : 1.0;
        const double directMs = room.predelayMs + (crossPath ? crossPathDelayMs : 0.0);

        // A 2.5 ms predelay lands on sample 120; a cross path at 2.85 ms lands on sample 137.
        signal[(size_t) toSamples (directMs * 0.001)] += directGain;
        addEarlyReflections (signal, room, directGain, random);
        addDiffuseTail (signal, room, random);
        removeDc (signal);
        fade (signal, 0, toSamples (endFadeSeconds));
    }

    // One gain for all channels puts the loudest sample anywhere at -3 dBFS and keeps the cross
    // paths below the direct ones.
    return toBuffer (channels, roomPeak / peakOf (channels));
}

juce::AudioBuffer<float> synthesisePinkNoise (double lengthSeconds, int numChannels, juce::uint32 seed)
{
    std::vector<std::vector<double>> channels ((size_t) numChannels,
                                               std::vector<double> ((size_t) toSamples (lengthSeconds), 0.0));

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto random = channelRandom (seed, channel);
        double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;

        // Paul Kellet's filter: white noise shaped to -3 dB per octave within 0.05 dB.
        for (auto& sample : channels[(size_t) channel])
        {
            const double white = 2.0 * random.nextDouble() - 1.0;
            b0 = 0.99886 * b0 + white * 0.0555179;
            b1 = 0.99332 * b1 + white * 0.0750759;
            b2 = 0.96900 * b2 + white * 0.1538520;
            b3 = 0.86650 * b3 + white * 0.3104856;
            b4 = 0.55000 * b4 + white * 0.5329522;
            b5 = -0.7616 * b5 - white * 0.0168980;
            sample = b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362;
            // b6 is updated after it is used, so each output adds the previous white sample's
            // term.
            b6 = white * 0.115926;
        }

        removeDc (channels[(size_t) channel]);
        // 960-sample fades at each end, with the remaining offset taken out under them after the
        // DC blocker.
        fadeWithoutOffset (channels[(size_t) channel], toSamples (noiseFadeSeconds), toSamples (noiseFadeSeconds));
    }

    // Scales so the RMS over all channels together is -18 dBFS; the peak lands wherever that puts
    // it.
    return toBuffer (channels, pinkNoiseRms / rmsOf (channels));
}
}
