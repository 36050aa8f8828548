#pragma once

#include "InstallLog.h"

/**
    Puts a payload file in place, reporting each step in the installation's words:
    refuse what is no regular file, delete the old file, write the new bytes. Every
    step returns false after logging its error.
*/
class LoggedFileWriter final
{
public:
    explicit LoggedFileWriter (InstallLog logToUse);

    /** Replaces the target file by the given bytes. */
    bool replace (const juce::File& target, const char* data, int size);

private:
    /** Refuses a folder, a FIFO or a device, or a link to one, leaving it untouched. */
    bool refuseUnlessRegularFile (const juce::File& target);
    bool deleteOld (const juce::File& target);
    bool writeNew (const juce::File& target, const char* data, int size);

    InstallLog log;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoggedFileWriter)
};
