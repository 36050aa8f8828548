/*
 * Keeps a presets element sorted by name as presets are set one at a time. setPreset first asks
 * isStillInOrder whether the element holds exactly the children remembered last time. If it does,
 * the new preset goes in by binary search; otherwise the namesake is removed, the preset appended
 * and everything re-sorted. Both paths leave children matching the element's child list entry for
 * entry, which the next call relies on.
 */
#include "VYR_PresetOrder.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_PresetNameComparator.h"

#include <algorithm>

void VYR_PresetOrder::setPreset (juce::XmlElement& presets, std::unique_ptr<juce::XmlElement> preset)
{
    jassert (preset != nullptr);

    if (isStillInOrder (presets))
    {
        insertIntoKnownOrder (presets, std::move (preset));
        return;
    }

    if (auto* namesake = findFirstPreset (presets, presetNameOf (*preset)))
        presets.removeChildElement (namesake, true);

    presets.addChildElement (preset.release());
    sortAndRemember (presets);
}

bool VYR_PresetOrder::isStillInOrder (const juce::XmlElement& presets) const
{
    size_t index = 0;

    for (auto* child : presets.getChildIterator())
    {
        // Fails on an extra, moved or replaced child, or a name whose text is no longer the
        // remembered one; an empty element with an empty memory counts as in order.
        if (index == children.size()
             || children[index].element != child
             || presetNameOf (*child).getCharPointer() != children[index].name.getCharPointer())
            return false;

        ++index;
    }

    // Also fails when children were removed, leaving remembered entries unmatched.
    return index == children.size();
}

void VYR_PresetOrder::sortAndRemember (juce::XmlElement& presets)
{
    PresetNameComparator comparator;
    // true keeps equal names in their present order, so the just-appended preset ends after its
    // equals.
    presets.sortChildElements (comparator, true);

    children.clear();

    for (auto* child : presets.getChildIterator())
        children.push_back ({ child, presetNameOf (*child) });
}

void VYR_PresetOrder::insertIntoKnownOrder (juce::XmlElement& presets, std::unique_ptr<juce::XmlElement> preset)
{
    auto name = presetNameOf (*preset);

    // Names equal but for case compare equal in natural order too, so the namesake
    // can only stand among the children whose names compare equal to this one.
    auto firstEqual = std::lower_bound (children.begin(), children.end(), name,
                                        [] (const Child& child, const juce::String& n) { return child.name.compareNatural (n) < 0; });
    auto afterEquals = std::upper_bound (firstEqual, children.end(), name,
                                         [] (const juce::String& n, const Child& child) { return n.compareNatural (child.name) < 0; });

    auto namesake = std::find_if (firstEqual, afterEquals, [&name] (const Child& child)
    {
        return child.element->hasTagName (ImpulseFormat::Tag::preset) && child.name.compareIgnoreCase (name) == 0;
    });

    // Indices in children are child indices in presets, as isStillInOrder just checked. Example:
    // names A, b, c and a new B give an equal range of b alone; b is removed, position 2 drops to
    // 1, and the result is A, B, c.
    auto position = afterEquals - children.begin();

    if (namesake != afterEquals)
    {
        presets.removeChildElement (namesake->element, true);
        children.erase (namesake);
        --position;
    }

    presets.insertChildElement (preset.get(), (int) position);
    children.insert (children.begin() + position, { preset.release(), name });
}
