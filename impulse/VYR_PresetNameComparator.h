#pragma once

#include <juce_core/juce_core.h>

/** Orders "Preset" elements by their "preset_name" in natural order. */
struct PresetNameComparator final
{
    static int compareElements (juce::XmlElement* a, juce::XmlElement* b);
};

/** The first child of `parent` with that tag (ignoring case), or a new one appended
    as its last child. */
juce::XmlElement* getOrCreateChildElement (juce::XmlElement* parent, const juce::String& tagName);
