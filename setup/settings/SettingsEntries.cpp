#include "SettingsEntries.h"
#include "StrictUtf8.h"

#include <array>

namespace
{
    /** Code points above Unicode's range stand for the bytes of a key that are not valid UTF-8. */
    constexpr juce::juce_wchar firstStrayByte = 0x110000;

    /**
        The next character of a key's bytes, or for a byte that begins no valid UTF-8 sequence
        (overlong forms and surrogates included), that byte alone as a stray byte. So keys
        compare as JUCE compares valid text, and keys with other bytes never look alike.
    */
    juce::juce_wchar nextUnit (const unsigned char*& p) noexcept
    {
        if (*p < 0x80)
            return *p++;

        // Keys end with their terminator, which no sequence reads past.
        const auto length = (int) StrictUtf8::sequenceLength (reinterpret_cast<const char*> (p), 4);

        if (length == 0)
            return (juce::juce_wchar) (firstStrayByte + *p++);

        auto codePoint = (juce::juce_wchar) (*p & (0x7f >> length));

        for (int i = 1; i < length; ++i)
            codePoint = (codePoint << 6) | (p[i] & 0x3f);

        p += length;
        return codePoint;
    }

    const unsigned char* bytesOf (const juce::String& key) noexcept
    {
        return reinterpret_cast<const unsigned char*> (key.toRawUTF8());
    }

    juce::juce_wchar upperCaseOf (juce::juce_wchar c) noexcept
    {
        // The upper-case forms of the ASCII characters, which keys are made of, are looked up once.
        static const auto asciiUpperCase = []
        {
            std::array<juce::juce_wchar, 128> table {};

            for (juce::juce_wchar ascii = 0; ascii < (juce::juce_wchar) table.size(); ++ascii)
                table[(size_t) ascii] = juce::CharacterFunctions::toUpperCase (ascii);

            return table;
        }();

        if (c < 128)
            return asciiUpperCase[(size_t) c];

        return c < firstStrayByte ? juce::CharacterFunctions::toUpperCase (c) : c;
    }
}

size_t SettingsEntries::CaseBlindHash::operator() (const juce::String& key) const noexcept
{
    size_t hash = 14695981039346656037ull;

    for (auto* p = bytesOf (key); *p != 0;)
        hash = (hash ^ (size_t) upperCaseOf (nextUnit (p))) * 1099511628211ull;

    return hash;
}

bool SettingsEntries::CaseBlindEqual::operator() (const juce::String& a, const juce::String& b) const noexcept
{
    // As equalsIgnoreCase compares valid text; JUCE would read a stray byte as the end of the text.
    auto* p = bytesOf (a);
    auto* q = bytesOf (b);

    while (*p != 0 && *q != 0)
        if (upperCaseOf (nextUnit (p)) != upperCaseOf (nextUnit (q)))
            return false;

    return *p == *q;
}

void SettingsEntries::set (const juce::String& key, const juce::String& value)
{
    jassert (key.isNotEmpty());

    const auto [position, isNew] = positions.try_emplace (key, entries.size());

    if (isNew)
        entries.push_back ({ key, value });
    else
        entries[position->second].value = value;
}

const juce::String* SettingsEntries::find (const juce::String& key) const
{
    const auto position = positions.find (key);
    return position == positions.end() ? nullptr : &entries[position->second].value;
}
