#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** Names of the plug-in's stored state.

    Built from their texts at start-up and released at exit; read-only in between.
*/
namespace QnLib::PluginStateIds
{
    extern const juce::Identifier parameters;
    extern const juce::Identifier factoryPresetHash;
    extern const juce::Identifier openGLEnabled;
    extern const juce::Identifier openGLShutdownProperly;
    extern const juce::Identifier activePreset;
    extern const juce::Identifier topBarVisible;
    extern const juce::Identifier bottomBarVisible;
    extern const juce::Identifier leftBarVisible;
    extern const juce::Identifier rightBarVisible;
    extern const juce::Identifier firstStart;
    extern const juce::Identifier pluginLocation;
    extern const juce::Identifier qnAudioProcessorData;
    extern const juce::Identifier activeAudioChannels;
    extern const juce::Identifier activePresetModified;
    extern const juce::Identifier auxSendState;
    extern const juce::Identifier auxSendIsActive;

    /** Every entry, in the order in which they are built. */
    extern const std::array<const juce::Identifier*, 16> allInOrder;
}
