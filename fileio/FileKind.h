#pragma once

#include <juce_core/juce_core.h>

/**
    What stands at a path, found out without opening it: opening a FIFO blocks, and
    reading a device such as /dev/zero never ends. A link counts as what it points to;
    a link that points nowhere is a kind of its own, since writing to its name would
    create a file wherever it points.
*/
class FileKind final
{
public:
    enum Kind
    {
        nothing,        ///< no entry of that name
        regularFile,    ///< a regular file, or a link to one
        directory,      ///< a directory, or a link to one
        special,        ///< a FIFO, a device or a socket, or a link to one
        danglingLink    ///< a link to nothing (or to what may not be looked at)
    };

    static Kind of (const juce::File& file);

    static bool isRegularFileOrLinkToOne (const juce::File& file)     { return of (file) == regularFile; }

    /** True when anything, a dangling link included, holds the file's name. */
    static bool isNameTaken (const juce::File& file)                  { return of (file) != nothing; }

    /** The entry itself, never what a link points to: a regular file, or a folder, that
        is the name's own, as one that the program wrote or that holds what is not its own. */
    static bool isRegularFileItself (const juce::File& file);
    static bool isDirectoryItself (const juce::File& file);

private:
    FileKind() = delete;
};
