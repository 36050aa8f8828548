/*
 * Sends each log line to the surroundings, lets them run briefly, and also shows an error.
 */
#include "InstallLog.h"

InstallLog::InstallLog (InstallationSurroundings& surroundingsToReport)
    : surroundings (surroundingsToReport)
{
}

void InstallLog::operator() (const juce::String& text, bool isError) const
{
    surroundings.appendLogLine (text);
    surroundings.pump (pumpMilliseconds);

    if (isError)
        surroundings.showError (text);
}
