#pragma once

#include <juce_core/juce_core.h>

/**
    The files that the installer keeps beside one target under one suffix, numbered as
    it has always numbered its backups: "Church stereo.vyr.setup_backupfile" first,
    then "Church stereo.vyr(2).setup_backupfile", "Church stereo.vyr(3)...", and so on.

    A new one always takes the number after the highest in use, so that the numbers
    tell the files' age even when an earlier one has gone.
*/
class NumberedSiblings final
{
public:
    NumberedSiblings (const juce::File& target, const juce::String& suffix);

    /** Every entry in the folder with one of these names, whatever it is, oldest first. */
    juce::Array<juce::File> findAll() const;

    /** The name that the next one takes. */
    juce::File getNext() const;

private:
    struct Sibling
    {
        int number;
        juce::File file;
    };

    std::vector<Sibling> scan() const;
    int numberOf (const juce::String& fileName) const;
    juce::File getFile (int number) const;

    const juce::File folder;
    const juce::String targetName, suffix;
};
