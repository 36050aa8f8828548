/*
 * Restores escapes in one scan. Each occurrence of the escape's bytes may be followed by up to
 * seven decimal digits, and only a following ';' makes it an escape. It is then written back as
 * UTF-8 through CharPointer_UTF8.
 */
#include "XmlCharacterEscapes.h"

#include <string>

namespace
{
    constexpr size_t maxCodeDigits = 7;   // enough for any character code

    void appendCharacter (std::string& text, juce::juce_wchar character)
    {
        char bytes[8] = {};
        juce::CharPointer_UTF8 end (bytes);
        end.write (character);
        text.append (bytes, (size_t) (end.getAddress() - bytes));
    }
}

namespace XmlCharacterEscapes
{
    juce::String restore (const juce::String& text)
    {
        // Worked on as bytes, in one pass: a text may be megabytes long.
        const std::string_view bytes (text.toRawUTF8(), text.getCharPointer().sizeInBytes() - 1);
        auto at = bytes.find (escapeUtf8);

        if (at == std::string_view::npos)
            return text;

        std::string result;
        result.reserve (bytes.size());
        size_t copied = 0;

        for (; at != std::string_view::npos; at = bytes.find (escapeUtf8, copied))
        {
            result.append (bytes.substr (copied, at - copied));
            const auto digits = at + escapeUtf8.size();
            auto end = digits;
            juce::juce_wchar code = 0;

            for (; end < bytes.size() && end - digits < maxCodeDigits && bytes[end] >= '0' && bytes[end] <= '9'; ++end)
                code = code * 10 + (juce::juce_wchar) (bytes[end] - '0');

            // The escape is copied as it is, and the scan resumes at its digits, which are then
            // copied as plain text. An eighth digit ends the same way.
            if (end == bytes.size() || bytes[end] != ';')
            {
                result.append (escapeUtf8);   // not one of ours: left alone
                copied = digits;
                continue;
            }

            // An escape followed directly by ';' stands for the escape itself, and a code of 0 is
            // dropped. Example: the escape followed by 65; gives A.
            if (end == digits)
                appendCharacter (result, escape);
            else if (code != 0)
                appendCharacter (result, code);

            copied = end + 1;
        }

        result.append (bytes.substr (copied));
        return juce::String (juce::CharPointer_UTF8 (result.data()), juce::CharPointer_UTF8 (result.data() + result.size()));
    }
}
