#pragma once

#include <juce_core/juce_core.h>

/**
    Everything an installation asks of the world around it: the setup page in the
    program, a recorder in the tests. An installation reaches nothing else of its
    surroundings; each call may run a modal loop or the message loop before it returns.
*/
class InstallationSurroundings
{
public:
    virtual ~InstallationSurroundings() = default;

    /** Adds one line to the log that the user watches. */
    virtual void appendLogLine (const juce::String& text) = 0;

    /** Shows an error to the user; returns once it has been read. */
    virtual void showError (const juce::String& text) = 0;

    /** Asks whether a missing folder is to be created: true for the first button, false for the second. */
    virtual bool askToCreateFolder (const juce::String& title, const juce::String& question,
                                    const juce::String& createButtonText, const juce::String& abortButtonText) = 0;

    /** Lets the surroundings keep up (repaint, deliver events) for the given time. */
    virtual void pump (int milliseconds) = 0;
};
