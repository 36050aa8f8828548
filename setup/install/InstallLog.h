#pragma once

#include "InstallationSurroundings.h"

/**
    Where every step of an installation reports: one line to the user's log, then the
    surroundings keep up for a moment so that the line is seen; an error is also shown
    to the user, who must read it before the installation goes on.
*/
class InstallLog final
{
public:
    explicit InstallLog (InstallationSurroundings& surroundingsToReport);

    void operator() (const juce::String& text, bool isError) const;

    /** How long the surroundings run after each line. */
    static constexpr int pumpMilliseconds = 100;

private:
    InstallationSurroundings& surroundings;
};
