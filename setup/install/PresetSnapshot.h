#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>
#include <vector>

class VYR_ImpulseFile;

/**
    The presets of one impulse file, read once: every preset in document order, and
    each name looked up in constant time as VYR_ImpulseFile::getPresetData finds it
    (the first preset of that name, ignoring case). Asking the file for each name's
    data instead would walk its list once per name.
*/
class PresetSnapshot final
{
public:
    struct Preset
    {
        juce::String name, data;
    };

    explicit PresetSnapshot (VYR_ImpulseFile& file);

    const std::vector<Preset>& getPresets() const noexcept     { return presets; }
    bool isEmpty() const noexcept                              { return presets.empty(); }

    bool containsName (const juce::String& name) const          { return findFirst (name) != nullptr; }

    /** The data of the first preset of that name, ignoring case; empty when there is none. */
    juce::String getData (const juce::String& name) const;

    /** True when the first preset of that name, ignoring case, holds exactly this data. */
    bool holds (const Preset& preset) const;

    bool operator== (const PresetSnapshot& other) const;

private:
    const Preset* findFirst (const juce::String& name) const;

    struct KeyHash
    {
        size_t operator() (const juce::String& key) const noexcept    { return key.hash(); }
    };

    /** Names that compare equal ignoring case (juce::String::compareIgnoreCase) have one key. */
    static juce::String keyOf (const juce::String& name)               { return name.toUpperCase(); }

    std::vector<Preset> presets;
    std::unordered_map<juce::String, size_t, KeyHash> firstByKey;
};
