#pragma once

#include "InstallLog.h"

/**
    Puts a payload file in place, reporting each step in the installation's words:
    refuse what is no regular file, write the new bytes beside the old file, and rename
    them over it ("Delete old" names that step). Every step returns false after logging
    its error.
*/
class LoggedFileWriter final
{
public:
    explicit LoggedFileWriter (InstallLog logToUse);

    /**
        Replaces the target file by the given bytes in one step, as replaceThrough() does,
        through "<target>.setup_tempfile" beside it: the older file stays whole until the
        new one is complete.
    */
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

    /**
        Clears the name of the temporary file that an interrupted run may have left: a file,
        a link (never what it points to) or a FIFO goes with the line "Delete leftover".
        A real folder there is refused, named in the error, and left as it is; so is a
        leftover that cannot be removed.
    */
    bool removeLeftoverTemporary (const juce::File& temporary);

private:
    /** Writes the bytes into `written`, which is the target or its temporary file; the lines name the target. */
    bool writeNew (const juce::File& target, const juce::File& written, const char* data, int size);

    InstallLog log;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoggedFileWriter)
};
