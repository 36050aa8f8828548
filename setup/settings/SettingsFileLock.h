#pragma once

#include <juce_core/juce_core.h>

/**
    Makes one read-merge-write of a settings file one step among processes: an exclusive
    lock on "<settings file>.setup_lockfile", beside the file it guards, held for the
    object's lifetime.

    The lock file lies in the user's own settings folder, where no other user can block
    it, and is opened without following a link: a link, a folder or anything but a regular
    file at its name makes taking the lock fail. It stays when released, since a lock file
    removed while another process waits for it would let two processes in at once.

    The lock is held by this object alone: a second object in the same process waits for
    it as another process would.
*/
class SettingsFileLock final
{
public:
    static constexpr int defaultTimeoutMilliseconds = 10000;

    /** Waits up to the timeout for the lock (0: one try only). */
    explicit SettingsFileLock (const juce::File& settingsFile, int timeoutMilliseconds = defaultTimeoutMilliseconds);
    ~SettingsFileLock();

    /** Whether the lock is held; the failure names the lock file and the cause. */
    const juce::Result& getResult() const noexcept     { return result; }

    static juce::File lockFileFor (const juce::File& settingsFile);

private:
    juce::Result take (const juce::File& lockFile, int timeoutMilliseconds);

    int descriptor = -1;
    juce::Result result;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsFileLock)
};
