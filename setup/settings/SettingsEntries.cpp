#include "SettingsEntries.h"

#include <array>

size_t SettingsEntries::CaseBlindHash::operator() (const juce::String& key) const noexcept
{
    // Consistent with equalsIgnoreCase, which compares the upper-case forms of the characters;
    // those of the ASCII characters, which keys are made of, are looked up once.
    static const auto asciiUpperCase = []
    {
        std::array<juce::juce_wchar, 128> table {};

        for (juce::juce_wchar c = 0; c < (juce::juce_wchar) table.size(); ++c)
            table[(size_t) c] = juce::CharacterFunctions::toUpperCase (c);

        return table;
    }();

    size_t hash = 14695981039346656037ull;

    for (auto p = key.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const auto upper = c < 128 ? asciiUpperCase[(size_t) c] : juce::CharacterFunctions::toUpperCase (c);
        hash = (hash ^ (size_t) upper) * 1099511628211ull;
    }

    return hash;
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
