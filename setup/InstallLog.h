#pragma once

#include <juce_core/juce_core.h>
#include <functional>

/** Where the installation's steps report: the text of one log line, and whether it is an error. */
using InstallLog = std::function<void (const juce::String& text, bool isError)>;
