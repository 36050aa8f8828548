/*
 * Copies an impulse file's preset list out of its header while holding the file's lock, then
 * answers every query from that copy. Presets are kept in document order, and an index map keyed
 * by the upper-cased name points at the first preset of each name. containsName, getData and holds
 * all resolve names through that map.
 */
#include "PresetSnapshot.h"
#include "VYR_ImpulseFile.h"
#include "VYR_ImpulseFormat.h"

using namespace ImpulseFormat;

PresetSnapshot::PresetSnapshot (VYR_ImpulseFile& file)
{
    const juce::ScopedLock sl (file.getLock());

    if (auto* list = file.getHeader().getChildByName (Tag::presets))
    {
        for (auto* preset : list->getChildWithTagNameIterator (Tag::preset))
        {
            presets.push_back ({ preset->getStringAttribute (Attribute::presetName),
                                 preset->getStringAttribute (Attribute::presetData) });
            // emplace leaves an existing key alone. With "Room" then "ROOM", the key "ROOM" keeps
            // index 0, so a later duplicate stays in the list but is never found by name.
            firstByKey.emplace (keyOf (presets.back().name), presets.size() - 1);
        }
    }
}

juce::String PresetSnapshot::getData (const juce::String& name) const
{
    const auto* preset = findFirst (name);
    return preset != nullptr ? preset->data : juce::String();
}

bool PresetSnapshot::holds (const Preset& preset) const
{
    const auto* first = findFirst (preset.name);
    return first != nullptr && first->data == preset.data;
}

bool PresetSnapshot::operator== (const PresetSnapshot& other) const
{
    // Compares the lists in order, with case-sensitive names. The maps need no comparison because
    // each map is built from its own list.
    return std::equal (presets.begin(), presets.end(), other.presets.begin(), other.presets.end(),
                       [] (const Preset& a, const Preset& b) { return a.name == b.name && a.data == b.data; });
}

const PresetSnapshot::Preset* PresetSnapshot::findFirst (const juce::String& name) const
{
    const auto found = firstByKey.find (keyOf (name));
    return found != firstByKey.end() ? &presets[found->second] : nullptr;
}
