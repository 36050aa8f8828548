#pragma once

#include "SettingsEntries.h"

#include <sys/stat.h>

/**
    The keys of the settings file as it was when last read or written, and that file's
    identity (device, inode, size and times), which tells whether anyone has replaced or
    changed the file since: an unchanged file is never read again.

    Only a regular file (or a symbolic link to one) is read, in one pass and never with a
    blocking open: a folder, a FIFO or a device in its place holds no keys, as a missing
    or empty file does. A regular file that cannot be opened or read, or whose bytes are
    in no form of SettingsFormat, holds no keys either but counts as unreadable: it may
    hold keys that others read, so it must not simply be replaced. The file read or
    written last is kept open, so that its inode number cannot pass to a new file that
    would then look like it.
*/
class SettingsFileSnapshot final
{
public:
    explicit SettingsFileSnapshot (const juce::File& file);
    ~SettingsFileSnapshot();

    /** Reads the file unless it is still the one read or written last. */
    void refresh();

    /** True when the file read last is there but could not be read (see above). */
    bool isUnreadable() const noexcept          { return unreadable; }

    /** The keys read or written last; changes to them are the caller's until written. */
    SettingsEntries& getEntries() noexcept      { return entries; }

    /** Takes the file on disk as holding the entries, which were just written into it. */
    void rememberWritten (size_t numBytesWritten);

    /** Makes the next refresh read the file, because the entries no longer match it. */
    void forget();

private:
    struct Identity
    {
        dev_t device;
        ino_t inode;
        off_t size;
        timespec modified, changed;

        bool operator== (const Identity&) const noexcept;
    };

    void read();
    bool isCurrent() const;
    bool hold (int descriptor);

    const juce::File file;
    SettingsEntries entries;
    int heldDescriptor = -1;
    bool unreadable = false;
    Identity identity {};

    JUCE_DECLARE_NON_COPYABLE (SettingsFileSnapshot)
};
