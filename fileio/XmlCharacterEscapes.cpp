#include "XmlCharacterEscapes.h"

namespace
{
    constexpr int maxCodeDigits = 7;   // enough for any character code
}

namespace XmlCharacterEscapes
{
    juce::String restore (const juce::String& text)
    {
        if (! text.containsChar (escape))
            return text;

        juce::String result;
        result.preallocateBytes (text.getNumBytesAsUTF8());

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            auto c = p.getAndAdvance();

            if (c != escape)
            {
                result += c;
                continue;
            }

            juce::juce_wchar code = 0;
            auto digits = p;

            for (int numDigits = 0; digits.isDigit() && numDigits < maxCodeDigits; ++numDigits)
                code = code * 10 + (juce::juce_wchar) (digits.getAndAdvance() - '0');

            if (*digits != ';')
            {
                result += c;   // not one of ours: left alone
                continue;
            }

            result += (digits == p ? escape : code);
            p = digits + 1;
        }

        return result;
    }
}
