#pragma once

#include <juce_core/juce_core.h>

/** A tree written out so that two trees read the same exactly when they are the same:
    every element, attribute and text node in order, every character that is not
    plain printable ASCII as its code. */
juce::String describeTree (const juce::XmlElement* element);
