/*
 * Defines the sixteen names under which the plug-in's state is stored, as JUCE identifiers.
 * allInOrder lists their addresses in definition order.
 */
#include "PluginStateIds.h"

// Definition order is construction order at start-up; exit destroys them in reverse.
namespace QnLib::PluginStateIds
{
    const juce::Identifier parameters             { "Parameters" };
    const juce::Identifier factoryPresetHash      { "FactoryPresetHash" };
    const juce::Identifier openGLEnabled          { "OpenGLEnabled" };
    // The capitalisation differs from its neighbour's (openGLEnabled starts upper-case).
    // Identifiers compare case-sensitively, so the exact text must be kept for values keyed by it
    // to be found.
    const juce::Identifier openGLShutdownProperly { "openGLShutdownProperly" };
    const juce::Identifier activePreset           { "activePreset" };
    const juce::Identifier topBarVisible          { "topBarVisible" };
    const juce::Identifier bottomBarVisible       { "bottomBarVisible" };
    const juce::Identifier leftBarVisible         { "leftBarVisible" };
    const juce::Identifier rightBarVisible        { "rightBarVisible" };
    const juce::Identifier firstStart             { "FirstStart" };
    const juce::Identifier pluginLocation         { "PluginLocation" };
    const juce::Identifier qnAudioProcessorData   { "QNAudioProcessorData" };
    const juce::Identifier activeAudioChannels    { "activeAudioChannels" };
    // Lower-case text, unlike SpectrumAnalyzerConfigurationIds' ActivePresetModified, so the two
    // are distinct names.
    const juce::Identifier activePresetModified   { "activePresetModified" };
    const juce::Identifier auxSendState           { "AuxSendState" };
    const juce::Identifier auxSendIsActive        { "AuxSendIsActive" };

    // The size is fixed at sixteen. One more initializer than that does not compile. A larger size
    // without the address leaves a null pointer in the last slot.
    const std::array<const juce::Identifier*, 16> allInOrder
    {
        &parameters, &factoryPresetHash, &openGLEnabled, &openGLShutdownProperly,
        &activePreset, &topBarVisible, &bottomBarVisible, &leftBarVisible,
        &rightBarVisible, &firstStart, &pluginLocation, &qnAudioProcessorData,
        &activeAudioChannels, &activePresetModified, &auxSendState, &auxSendIsActive
    };
}
