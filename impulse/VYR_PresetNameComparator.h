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

/** An element's "preset_name", empty when it has none; the attribute's own text. */
const juce::String& presetNameOf (const juce::XmlElement& element);

/** The first "Preset" child of `presets`, in document order, whose name equals
    `name` ignoring case; null when there is none. */
juce::XmlElement* findFirstPreset (const juce::XmlElement& presets, const juce::String& name);
