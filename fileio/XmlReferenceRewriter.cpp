#include "XmlReferenceRewriter.h"
#include "XmlCharacterEscapes.h"

#include <algorithm>
#include <optional>

namespace
{
    using XmlCharacterEscapes::escapeUtf8;

    constexpr std::string_view escapeReference = "&#1114109;";
    constexpr juce::int64 lastUnicodeCharacter = 0x10ffff;

    // A reference is looked at in this many bytes, and no token that is rewritten or
    // opens a section is longer: so many bytes of a piece wait for the next one.
    constexpr size_t lookahead = 16;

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
}

std::string_view XmlReferenceRewriter::rewrite (std::string_view piece, bool isLast)
{
    std::string_view text = piece;

    if (! held.empty())
    {
        joined.assign (held);
        joined.append (piece);
        text = joined;
    }

    const auto scanEnd = isLast ? text.size() : text.size() - std::min (text.size(), lookahead);

    output.clear();
    copiedUpTo = 0;
    editedPiece = false;

    // An escape found near a section's end may be completed past the scan.
    const auto done = std::max (scanUpTo (text, scanEnd, isLast), copiedUpTo);
    std::string_view ready = text.substr (0, done);

    if (editedPiece)
    {
        output.append (text.substr (copiedUpTo, done - copiedUpTo));
        ready = output;
    }

    held.assign (text.substr (done));
    return ready;
}

size_t XmlReferenceRewriter::scanUpTo (std::string_view text, size_t scanEnd, bool isLast)
{
    // Most documents hold neither a reference nor an escape: say so after two quick
    // looks. Sections matter only to what a later piece holds, so the last piece, or
    // a piece that opens none, needs no more.
    const bool mayRewrite = text.find ("&#") != std::string_view::npos || text.find (escapeUtf8) != std::string_view::npos;

    if (openSection == nullptr && ! mayRewrite
         && (isLast || (text.find ("<!") == std::string_view::npos && text.find ("<?") == std::string_view::npos)))
        return scanEnd;

    size_t i = openSection != nullptr ? 0 : nextMarkup (text, 0, scanEnd, mayRewrite);

    while (i < scanEnd)
    {
        if (openSection != nullptr)
        {
            i = scanSection (text, i, scanEnd, isLast);
            continue;
        }

        if (text[i] == '<')
        {
            if (auto* section = sectionOpeningAt (text.substr (i)))
            {
                openSection = section;
                i += section->open.size();
                continue;
            }
        }
        else if (text[i] == '&')
        {
            if (auto reference = parseReference (text.substr (i, lookahead)))
            {
                const auto code = reference->code;

                if (code == XmlCharacterEscapes::escape)
                    replace (text, i, reference->length, std::string (escapeReference) + ";");
                else if (isUnsupportedCharacter (code))
                    replace (text, i, reference->length, std::string (escapeReference) + std::to_string (code) + ";");

                i += reference->length;
                continue;
            }
        }
        else if (text[i] == escapeUtf8[0] && text.substr (i, escapeUtf8.size()) == escapeUtf8)
        {
            replace (text, i + escapeUtf8.size(), 0, ";");
            i += escapeUtf8.size();
            continue;
        }

        i = nextMarkup (text, i + 1, scanEnd, mayRewrite);
    }

    return i;
}

size_t XmlReferenceRewriter::nextMarkup (std::string_view text, size_t from, size_t scanEnd, bool mayRewrite) noexcept
{
    // Without a reference or an escape in the text, only the '<' of a section counts.
    if (! mayRewrite)
    {
        const auto at = text.find ('<', from);
        return at == std::string_view::npos ? scanEnd : std::min (at, scanEnd);
    }

    while (from < scanEnd && text[from] != '<' && text[from] != '&' && text[from] != escapeUtf8[0])
        ++from;

    return from;
}

size_t XmlReferenceRewriter::scanSection (std::string_view text, size_t from, size_t scanEnd, bool isLast)
{
    const auto close = text.find (openSection->close, from);

    if (close != std::string_view::npos)
    {
        const auto end = close + openSection->close.size();
        escapeRawEscapes (text, from, end);
        openSection = nullptr;
        return end;
    }

    // The close may still come in a later piece; a close cut by this piece's end lies
    // in the bytes that wait for it.
    const auto end = isLast ? text.size() : scanEnd;
    escapeRawEscapes (text, from, end);
    return end;
}

void XmlReferenceRewriter::replace (std::string_view text, size_t position, size_t length, std::string_view replacement)
{
    if (! editedPiece)
        output.reserve (text.size() + text.size() / 8 + 16);

    editedPiece = rewrote = true;
    output.append (text.substr (copiedUpTo, position - copiedUpTo));
    output.append (replacement);
    copiedUpTo = position + length;
}

void XmlReferenceRewriter::escapeRawEscapes (std::string_view text, size_t from, size_t to)
{
    // An escape inside a section is written as the escape followed by ';' too, so
    // that restoring the texts can tell it from one that stands for a character.
    for (auto at = text.find (escapeUtf8, from); at != std::string_view::npos && at < to;
         at = text.find (escapeUtf8, at + escapeUtf8.size()))
        replace (text, at + escapeUtf8.size(), 0, ";");
}

const XmlReferenceRewriter::Section* XmlReferenceRewriter::sectionOpeningAt (std::string_view rest)
{
    static constexpr Section sections[] = {
        { "<!--", "-->" },
        { "<![CDATA[", "]]>" },
        { "<?", "?>" },
    };

    for (auto& section : sections)
        if (rest.substr (0, section.open.size()) == section.open)
            return &section;

    return nullptr;
}
