/*
 * Declares the analyser's fifty setting names, the allInOrder table and four floats defined with
 * them. Callers key values by these identifiers, which compare by exact text. rangeTop and
 * rangeBottom are not const, so any includer can reassign them. The values derived from them are
 * computed only once, at start-up.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of the spectrum analyser's settings.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::SpectrumAnalyzerConfigurationIds
{
    /* The root name comes first. The other forty-nine follow in the same order as their slots in
       allInOrder. */
    extern const juce::Identifier spectrumAnalyzerConfiguration;
    extern const juce::Identifier numInputChannels;
    extern const juce::Identifier whichInputChannelsToUse;
    extern const juce::Identifier isMidOrSideProcessing;
    extern const juce::Identifier correspondingMidOrSideChannelID;
    extern const juce::Identifier attackSpeed;
    extern const juce::Identifier releaseSpeed;
    extern const juce::Identifier holdOn;
    extern const juce::Identifier holdSpeed;
    extern const juce::Identifier holdTime;
    extern const juce::Identifier rmsOn;
    extern const juce::Identifier rmsIntegration;
    extern const juce::Identifier rmsSinusWeighted;
    extern const juce::Identifier analzerMode;
    extern const juce::Identifier fftWindow;
    extern const juce::Identifier bandsPerOctave;
    extern const juce::Identifier bandWidth;
    extern const juce::Identifier filterSteepness;
    extern const juce::Identifier defaultFFTSizePowerOfTwo;
    extern const juce::Identifier fftSizePowerOfTwo;
    extern const juce::Identifier timeBufferDivisor;
    extern const juce::Identifier showPinkNoiseAsFlatFrequencyResponse;
    extern const juce::Identifier frequencyResponseCompensationPerOctave;
    extern const juce::Identifier defaultTimeBufferInMS;
    extern const juce::Identifier timeBufferInMS;
    extern const juce::Identifier isTimeBufferDefinedInMS;
    extern const juce::Identifier minimunPitchDistancesInHalftonesOfDetectedFrequencies;
    extern const juce::Identifier numberOfPeakFrequenciesToDetect;
    extern const juce::Identifier smoothing;
    extern const juce::Identifier smoothingAvg;
    extern const juce::Identifier frequencyPeakHold;
    extern const juce::Identifier displayMinDb;
    extern const juce::Identifier displayMaxDb;
    extern const juce::Identifier autoAdjustMinMaxDbID;
    extern const juce::Identifier defaultBrightness;
    extern const juce::Identifier brightness;
    extern const juce::Identifier showContour;
    extern const juce::Identifier threeDEffectID;
    extern const juce::Identifier showStatisticalData;
    extern const juce::Identifier channelColourArray;
    /* Names from here on are constructed after threeOverLnTwo has been computed. */
    extern const juce::Identifier frozenMagnitudeBuffer;
    extern const juce::Identifier frozenHoldBuffer;
    extern const juce::Identifier frozenRMSBuffer;
    extern const juce::Identifier frozenState;
    extern const juce::Identifier channelCombinerMode;
    extern const juce::Identifier frozen;
    extern const juce::Identifier frozenTemp;
    extern const juce::Identifier activePresetName;
    /* The text is ActivePresetModified, with a capital. It is distinct from
       PluginStateIds::activePresetModified. */
    extern const juce::Identifier activePresetModified;
    extern const juce::Identifier spectrumAnalyzerConfigurationResistant;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 50> allInOrder;
}

namespace QnLib
{
    /** The analyser's decibel range, top and bottom, as it starts out. */
    extern float rangeTop;
    /* Starts at −120, which is 180 below rangeTop. Nothing keeps rangeBottom below rangeTop if
       either is reassigned. */
    extern float rangeBottom;

    /** The float nearest to 3 / ln 2 (bit pattern 0x408A7FAC), set at start-up. */
    extern float threeOverLnTwo;

    /** rangeTop minus rangeBottom as they stood at start-up: 180. */
    extern float rangeSpan;
}
