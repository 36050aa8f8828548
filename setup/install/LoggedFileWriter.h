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

    /**
        Replaces the target file by the given bytes in one step, with the same lines as
        replace(): the bytes are written into `temporary` beside it, synced, and renamed
        over the target, which is never missing nor cut short. A link at the target's
        name is replaced, never written through.
    */
    bool replaceThrough (const juce::File& target, const juce::File& temporary, const char* data, int size);

    /** Refuses a folder, a FIFO or a device, or a link to one, leaving it untouched. */
    bool refuseUnlessRegularFile (const juce::File& target);

private:
    bool deleteOld (const juce::File& target);

    /** Writes the bytes into `written`, which is the target or its temporary file; the lines name the target. */
    bool writeNew (const juce::File& target, const juce::File& written, const char* data, int size);

    InstallLog log;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoggedFileWriter)
};
