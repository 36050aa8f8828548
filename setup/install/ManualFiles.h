#pragma once

#include <juce_core/juce_core.h>

/** The manual's target beside the settings file opened for all users; an empty File when none could be opened. */
juce::File getCommonManualFile();

/** The manual's target beside the user's settings file; an empty File when none could be opened. */
juce::File getUserManualFile();
