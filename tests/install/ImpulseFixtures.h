#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

/** Impulse files made and read for the installer's tests. */
namespace ImpulseFixtures
{
    /** Presets in the order a file stores them. */
    using Presets = std::vector<std::pair<juce::String, juce::String>>;

    /** Each name with "<name> data". */
    Presets presetsNamed (const juce::StringArray& names);

    /** The bytes of a mono impulse file holding the presets exactly as given: in this order,
        names that differ only in case included. */
    juce::MemoryBlock makeImpulseFile (const Presets& presets, int numSamples = 64);

    /** The presets of the file in document order; empty when it cannot be read as an impulse file. */
    Presets presetsIn (const juce::File& file);

    /** True when the file reads as a whole impulse file. */
    bool isWholeImpulseFile (const juce::File& file);

    /** The data of the first preset of that name, ignoring case, as the plug-in would find it. */
    juce::String presetData (const juce::File& file, const juce::String& name);
}
