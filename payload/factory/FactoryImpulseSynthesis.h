#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The synthesis behind the stand-in factory impulse responses: deterministic
    from a seed, so every build writes the same files. */
namespace FactoryImpulseSynthesis
{
    constexpr double sampleRate = 48000.0;

    /** The acoustic character of one room. */
    struct Room
    {
        double lengthSeconds;     // the whole response, tail included
        double decaySeconds;      // reverberation time: 60 dB of decay in the low and mid band
        double trebleDecayRatio;  // treble decay time as a part of decaySeconds (absorbent rooms are dark)
        double predelayMs;        // direct sound's arrival
        int    earlyReflections;  // discrete reflections before the diffuse tail builds up
        double earlySpreadMs;     // time over which they arrive, after the direct sound
    };

    /** Channels in the order the plug-in expects them: stereo is left, right; true
        stereo is left to left, left to right, right to left, right to right. */
    juce::AudioBuffer<float> synthesiseRoom (const Room& room, int numChannels, juce::uint32 seed);

    /** A burst of decorrelated pink noise with short fades at both ends. */
    juce::AudioBuffer<float> synthesisePinkNoise (double lengthSeconds, int numChannels, juce::uint32 seed);
}
