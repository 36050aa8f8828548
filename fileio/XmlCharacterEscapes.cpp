#include "XmlCharacterEscapes.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace
{
    constexpr std::string_view escapeUtf8 = "\xf4\x8f\xbf\xbd";
    constexpr std::string_view escapeReference = "&#1114109;";
    constexpr juce::int64 lastUnicodeCharacter = 0x10ffff;
    constexpr int maxCodeDigits = 7;   // enough for any character code

    /** Parts of a document whose references are no characters of the tree. */
    struct Section { std::string_view open, close; };

    constexpr Section verbatimSections[] = {
        { "<!--", "-->" },
        { "<![CDATA[", "]]>" },
        { "<?", "?>" },
    };

    /** Characters that JUCE writes as references but XML 1.0 does not allow. */
    bool isUnsupportedCharacter (juce::int64 code)
    {
        return (code >= 1 && code < 0x20 && code != '\t' && code != '\n' && code != '\r')
            || (code >= 0xd800 && code <= 0xdfff)
            || code == 0xfffe || code == 0xffff;
    }

    struct Reference { juce::int64 code; size_t length; };

    /** The character reference ("&#65;" or "&#x41;") at the start of `text`, if it is one. */
    std::optional<Reference> parseReference (std::string_view text)
    {
        if (text.size() < 4 || text[0] != '&' || text[1] != '#')
            return std::nullopt;

        const bool hex = text[2] == 'x';
        size_t i = hex ? 3 : 2;
        const auto firstDigit = i;
        juce::int64 code = 0;

        for (; i < text.size() && text[i] != ';'; ++i)
        {
            auto digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) text[i])
                             : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);

            if (digit < 0)
                return std::nullopt;

            code = code * (hex ? 16 : 10) + digit;

            if (code > lastUnicodeCharacter)
                return std::nullopt;   // refused by the parser as it stands
        }

        if (i == firstDigit || i == text.size())
            return std::nullopt;

        return Reference { code, i + 1 };
    }

    /** Collects the rewritten document, copying the untouched stretches between edits. */
    struct Rewriter
    {
        explicit Rewriter (std::string_view source) : text (source) {}

        void replace (size_t position, size_t length, std::string_view replacement)
        {
            if (! edited)
            {
                output.reserve (text.size() + text.size() / 8 + 16);
                edited = true;
            }

            output.append (text.substr (copiedUpTo, position - copiedUpTo));
            output.append (replacement);
            copiedUpTo = position + length;
        }

        void escapeRawEscapes (size_t from, size_t to)
        {
            for (auto at = text.find (escapeUtf8, from); at != std::string_view::npos && at < to;
                 at = text.find (escapeUtf8, at + escapeUtf8.size()))
                replace (at + escapeUtf8.size(), 0, ";");
        }

        void finish()   { output.append (text.substr (copiedUpTo)); }

        std::string_view text;
        std::string output;
        size_t copiedUpTo = 0;
        bool edited = false;
    };

    const Section* sectionOpeningAt (std::string_view rest)
    {
        for (auto& section : verbatimSections)
            if (rest.substr (0, section.open.size()) == section.open)
                return &section;

        return nullptr;
    }
}

namespace XmlCharacterEscapes
{
    bool rewriteUnsupportedReferences (const char* utf8, size_t numBytes, std::string& rewritten)
    {
        const std::string_view text (utf8, numBytes);

        // Most documents hold neither kind of character: say so after one quick look.
        if (text.find ("&#") == std::string_view::npos && text.find (escapeUtf8) == std::string_view::npos)
            return false;

        Rewriter rewriter (text);

        for (size_t i = 0; i < text.size();)
        {
            if (text[i] == '<')
            {
                if (auto* section = sectionOpeningAt (text.substr (i)))
                {
                    auto close = text.find (section->close, i + section->open.size());
                    auto end = close == std::string_view::npos ? text.size() : close + section->close.size();
                    rewriter.escapeRawEscapes (i, end);
                    i = end;
                    continue;
                }
            }
            else if (text[i] == '&')
            {
                if (auto reference = parseReference (text.substr (i, 16)))
                {
                    if (reference->code == escape)
                        rewriter.replace (i, reference->length, std::string (escapeReference) + ";");
                    else if (isUnsupportedCharacter (reference->code))
                        rewriter.replace (i, reference->length, std::string (escapeReference) + std::to_string (reference->code) + ";");

                    i += reference->length;
                    continue;
                }
            }
            else if (text.substr (i, escapeUtf8.size()) == escapeUtf8)
            {
                rewriter.replace (i + escapeUtf8.size(), 0, ";");
                i += escapeUtf8.size();
                continue;
            }

            ++i;
        }

        if (! rewriter.edited)
            return false;

        rewriter.finish();
        rewritten = std::move (rewriter.output);
        return true;
    }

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
