#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

/** The diagnostic text of an impulse file's loads.

    A damaged body can add a line for every byte it holds, so the text is kept in a
    std::string, which grows geometrically: a juce::String measures and copies
    itself on every append, and so made a log of n lines cost n^2.

    It is also bounded. Lines are told apart by their kind, the text they begin with
    ("Position ", "Read AudioData\n", ...). A real file writes a handful of lines of
    each kind; a damaged one may write one per byte. So past `maxLinesPerKind` lines
    of one kind, further ones are only counted, and the text ends with one line per
    such kind that tells how many were left out. The log thus stays within a fixed
    size plus the texts taken from the file, whatever the file holds.
*/
class ImpulseLog final
{
public:
    static constexpr juce::int64 maxLinesPerKind = 256;

    ImpulseLog& operator<< (const char* text);
    ImpulseLog& operator<< (const juce::String& text);
    ImpulseLog& operator<< (juce::int64 number);
    ImpulseLog& operator<< (int number)    { return *this << (juce::int64) number; }

    void clear() noexcept;
    juce::String toString() const;

private:
    struct Kind
    {
        const char* address;    // the text that began the first line of this kind
        std::string start;
        juce::int64 numLines;
    };

    void startLine (const char* kindText);
    void append (const char* data, size_t size);

    std::string text;
    std::vector<Kind> kinds;
    bool atLineStart = true, leavingOut = false;
};
