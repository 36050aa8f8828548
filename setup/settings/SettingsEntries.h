#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>
#include <vector>

/**
    The keys and values of a settings file, in the order the file keeps them.

    Keys are matched without regard to case, as juce::StringPairArray matches them, but
    found in constant time: a file of tens of thousands of keys is read, changed and
    written in time linear in its size. A key keeps the spelling it was first stored
    with and its place; a new key goes to the end.

    Keys and values may hold bytes that are not valid UTF-8 (JUCE's String keeps such
    bytes as they are). A key matches another only where their bytes differ in the case
    of valid characters, never in such bytes.
*/
class SettingsEntries final
{
public:
    struct Entry
    {
        juce::String key, value;
    };

    /** Stores the value under the key (the key must not be empty). */
    void set (const juce::String& key, const juce::String& value);

    /** The value stored under the key, or null. */
    const juce::String* find (const juce::String& key) const;

    int size() const noexcept       { return (int) entries.size(); }

    /** Calls the function with each entry, in order. */
    template <typename Function>
    void forEach (Function&& function) const
    {
        for (auto& entry : entries)
            function (entry);
    }

private:
    struct CaseBlindHash    { size_t operator() (const juce::String&) const noexcept; };
    struct CaseBlindEqual   { bool operator() (const juce::String&, const juce::String&) const noexcept; };

    std::vector<Entry> entries;
    std::unordered_map<juce::String, size_t, CaseBlindHash, CaseBlindEqual> positions;
};
