#pragma once

#include "InstallLog.h"

/**
    The installer's steps for putting a payload file in place, each reporting in the
    installation's words: refuse a directory, delete the old file, write the new bytes.
    Every step returns false after logging its error.
*/
class LoggedFileWriter final
{
public:
    explicit LoggedFileWriter (InstallLog logToUse);

    /** Refuses a target that is a directory, leaving it untouched. */
    bool refuseDirectory (const juce::File& target);

    /** Deletes the existing target. */
    bool deleteOld (const juce::File& target);

    /** Writes the bytes into the (no longer existing) target, checked to the last byte. */
    bool writeNew (const juce::File& target, const char* data, int size);

    /** All three in turn: replaces the target file by the given bytes. */
    bool replace (const juce::File& target, const char* data, int size);

private:
    InstallLog log;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoggedFileWriter)
};
