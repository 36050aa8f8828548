#pragma once

#include "RecordingSurroundings.h"

#include <functional>

/**
    Surroundings that record like RecordingSurroundings and never wait, and that run a
    fault as the given line is logged: before the step that the line announces.
*/
class FaultingSurroundings final : public InstallationSurroundings
{
public:
    FaultingSurroundings (int lineToFaultAt, std::function<void()> faultToRun)
        : faultLine (lineToFaultAt), fault (std::move (faultToRun)) {}

    void appendLogLine (const juce::String& text) override
    {
        if (++numLines == faultLine)
            fault();

        recorded.appendLogLine (text);
    }

    void showError (const juce::String& text) override   { recorded.showError (text); }
    void pump (int) override                             {}
    bool askToCreateFolder (const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return true; }

    /**
        Runs the installation in a child process that stops dead as the line is logged, as a
        kill would: nothing is cleaned up. True when the child reached the line.
    */
    static bool runStoppingAt (int line, const std::function<void (InstallationSurroundings&)>& installation);

    RecordingSurroundings recorded;
    int numLines = 0;

private:
    int faultLine;
    std::function<void()> fault;
};
