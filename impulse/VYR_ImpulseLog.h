#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** The diagnostic text of an impulse file's loads.

    A damaged body can add a line for every byte it holds, so the text is kept in a
    std::string, which grows geometrically: a juce::String measures and copies
    itself on every append, and so made a log of n lines cost n^2.
*/
class ImpulseLog final
{
public:
    ImpulseLog& operator<< (const char* text);
    ImpulseLog& operator<< (const juce::String& text);
    ImpulseLog& operator<< (juce::int64 number);
    ImpulseLog& operator<< (int number)    { return *this << (juce::int64) number; }

    void clear() noexcept                  { text.clear(); }
    juce::String toString() const;

private:
    std::string text;
};
