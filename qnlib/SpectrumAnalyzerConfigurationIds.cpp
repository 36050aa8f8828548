/*
 * Defines the spectrum analyser's fifty setting names as JUCE identifiers, the allInOrder table of
 * their addresses, and four shared floats. rangeTop and rangeBottom take constant initial values.
 * threeOverLnTwo is computed after the first forty names are built, and rangeSpan is computed
 * last, after the table. Start-up code in other files runs in an unspecified order relative to
 * this one, so it may still read 0 from the two computed floats.
 */
#include "SpectrumAnalyzerConfigurationIds.h"

#include <cmath>

namespace QnLib
{
    // Both initialisers are constants, so these values are in place before any dynamic
    // initialisation runs, including the computation of rangeSpan at the end of this file.
    float rangeTop    = 60.0f;
    float rangeBottom = -120.0f;
}

// Definition order is construction order at start-up; exit destroys the entries in
// reverse. The two derived floats are set at their place in that sequence.
namespace QnLib::SpectrumAnalyzerConfigurationIds
{
    // Each text must stay exactly as written. Identifiers compare by exact, case-sensitive text,
    // so any value keyed by the old text would no longer match.
    const juce::Identifier spectrumAnalyzerConfiguration                         { "SpectrumAnalyzerConfiguration" };
    const juce::Identifier numInputChannels                                      { "NumInputChannels" };
    const juce::Identifier whichInputChannelsToUse                               { "WhichInputChannelsToUse" };
    const juce::Identifier isMidOrSideProcessing                                 { "IsMidOrSideProcessing" };
    const juce::Identifier correspondingMidOrSideChannelID                       { "CorrespondingMidOrSideChannelID" };
    const juce::Identifier attackSpeed                                           { "AttackSpeed" };
    const juce::Identifier releaseSpeed                                          { "ReleaseSpeed" };
    const juce::Identifier holdOn                                                { "HoldOn" };
    const juce::Identifier holdSpeed                                             { "HoldSpeed" };
    const juce::Identifier holdTime                                              { "HoldTime" };
    const juce::Identifier rmsOn                                                 { "RMSOn" };
    const juce::Identifier rmsIntegration                                        { "RMSIntegration" };
    const juce::Identifier rmsSinusWeighted                                      { "RMSSinusWeighted" };
    const juce::Identifier analzerMode                                           { "AnalzerMode" };
    const juce::Identifier fftWindow                                             { "FFTWindow" };
    const juce::Identifier bandsPerOctave                                        { "BandsPerOctave" };
    const juce::Identifier bandWidth                                             { "BandWidth" };
    const juce::Identifier filterSteepness                                       { "FilterSteepness" };
    const juce::Identifier defaultFFTSizePowerOfTwo                              { "DefaultFFTSizePowerOfTwo" };
    const juce::Identifier fftSizePowerOfTwo                                     { "FFTSizePowerOfTwo" };
    const juce::Identifier timeBufferDivisor                                     { "TimeBufferDivisor" };
    const juce::Identifier showPinkNoiseAsFlatFrequencyResponse                  { "ShowPinkNoiseAsFlatFrequencyResponse" };
    const juce::Identifier frequencyResponseCompensationPerOctave                { "FrequencyResponseCompensationPerOctave" };
    const juce::Identifier defaultTimeBufferInMS                                 { "DefaultTimeBufferInMS" };
    const juce::Identifier timeBufferInMS                                        { "TimeBufferInMS" };
    const juce::Identifier isTimeBufferDefinedInMS                               { "IsTimeBufferDefinedInMS" };
    const juce::Identifier minimunPitchDistancesInHalftonesOfDetectedFrequencies { "MinimunPitchDistancesInHalftonesOfDetectedFrequencies" };
    const juce::Identifier numberOfPeakFrequenciesToDetect                       { "NumberOfPeakFrequenciesToDetect" };
    const juce::Identifier smoothing                                             { "Smoothing" };
    const juce::Identifier smoothingAvg                                          { "SmoothingAvg" };
    const juce::Identifier frequencyPeakHold                                     { "FrequencyPeakHold" };
    const juce::Identifier displayMinDb                                          { "DisplayMinDb" };
    const juce::Identifier displayMaxDb                                          { "DisplayMaxDb" };
    const juce::Identifier autoAdjustMinMaxDbID                                  { "AutoAdjustMinMaxDbID" };
    const juce::Identifier defaultBrightness                                     { "DefaultBrightness" };
    const juce::Identifier brightness                                            { "Brightness" };
    const juce::Identifier showContour                                           { "ShowContour" };
    const juce::Identifier threeDEffectID                                        { "ThreeDEffectID" };
    const juce::Identifier showStatisticalData                                   { "ShowStatisticalData" };
    const juce::Identifier channelColourArray                                    { "ChannelColourArray" };
}

namespace QnLib
{
    // Computed in double, then narrowed to float: 3 / ln 2 ≈ 4.328085. Multiplying a natural
    // logarithm by it gives three times the base-2 logarithm; for example, ln 2 times it gives 3.
    // The initialiser is not a constant expression, so it runs at start-up in its place, between
    // the fortieth and forty-first names.
    float threeOverLnTwo = static_cast<float> (3.0 / std::log (2.0));
}

namespace QnLib::SpectrumAnalyzerConfigurationIds
{
    // These last ten names are built after threeOverLnTwo is set. Together with the forty above,
    // they fill the fifty slots of allInOrder.
    const juce::Identifier frozenMagnitudeBuffer                                 { "FrozenMagnitudeBuffer" };
    const juce::Identifier frozenHoldBuffer                                      { "FrozenHoldBuffer" };
    const juce::Identifier frozenRMSBuffer                                       { "FrozenRMSBuffer" };
    const juce::Identifier frozenState                                           { "FrozenState" };
    const juce::Identifier channelCombinerMode                                   { "ChannelCombinerMode" };
    const juce::Identifier frozen                                                { "Frozen" };
    const juce::Identifier frozenTemp                                            { "FrozenTemp" };
    const juce::Identifier activePresetName                                      { "ActivePresetName" };
    // The text starts with a capital, unlike PluginStateIds::activePresetModified, so the two are
    // different identifiers even though the member names are the same.
    const juce::Identifier activePresetModified                                  { "ActivePresetModified" };
    const juce::Identifier spectrumAnalyzerConfigurationResistant                { "SpectrumAnalyzerConfigurationResistant" };

    // The order matches definition order: element 0 is the root name, and element 40,
    // frozenMagnitudeBuffer, is the first name built after threeOverLnTwo. An extra initializer
    // beyond fifty does not compile. A larger size without the address leaves a null pointer in
    // the last slot.
    const std::array<const juce::Identifier*, 50> allInOrder
    {
        &spectrumAnalyzerConfiguration, &numInputChannels, &whichInputChannelsToUse, &isMidOrSideProcessing,
        &correspondingMidOrSideChannelID, &attackSpeed, &releaseSpeed, &holdOn,
        &holdSpeed, &holdTime, &rmsOn, &rmsIntegration,
        &rmsSinusWeighted, &analzerMode, &fftWindow, &bandsPerOctave,
        &bandWidth, &filterSteepness, &defaultFFTSizePowerOfTwo, &fftSizePowerOfTwo,
        &timeBufferDivisor, &showPinkNoiseAsFlatFrequencyResponse, &frequencyResponseCompensationPerOctave, &defaultTimeBufferInMS,
        &timeBufferInMS, &isTimeBufferDefinedInMS, &minimunPitchDistancesInHalftonesOfDetectedFrequencies, &numberOfPeakFrequenciesToDetect,
        &smoothing, &smoothingAvg, &frequencyPeakHold, &displayMinDb,
        &displayMaxDb, &autoAdjustMinMaxDbID, &defaultBrightness, &brightness,
        &showContour, &threeDEffectID, &showStatisticalData, &channelColourArray,
        &frozenMagnitudeBuffer, &frozenHoldBuffer, &frozenRMSBuffer, &frozenState,
        &channelCombinerMode, &frozen, &frozenTemp, &activePresetName,
        &activePresetModified, &spectrumAnalyzerConfigurationResistant
    };
}

namespace QnLib
{
    // Taken from the range's bounds as they stand once the table is built; a later change of
    // either bound does not follow into it.
    float rangeSpan = rangeTop - rangeBottom;
}
