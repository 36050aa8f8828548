#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** Keeps the children of a header's "presets" element in PresetNameComparator order
    as presets are set one by one, without sorting the whole list at every change.

    The result of each change is exactly that of removing the first namesake
    (ignoring case), appending the new preset and sorting all children with a stable
    sort: children whose names compare equal keep their order, and the new preset
    follows its equals.

    It remembers the children, with their names, as it last left them. While the list
    still holds exactly those, it is known to be in order, and a change costs a
    binary search and one insertion. The list is compared with that memory at every
    change, by the address of each child and of its name text: a juce::String held
    here shares its text with the attribute and can never change under it, so any
    edit made meanwhile through the header (a load, a rename, another child) is
    noticed, and the list is then sorted whole once.
*/
class VYR_PresetOrder final
{
public:
    VYR_PresetOrder() = default;

    /** Puts the "Preset" element into `presets`, replacing the first "Preset" child
        whose name equals its name ignoring case. */
    void setPreset (juce::XmlElement& presets, std::unique_ptr<juce::XmlElement> preset);

private:
    struct Child
    {
        juce::XmlElement* element;
        juce::String name;
    };

    bool isStillInOrder (const juce::XmlElement& presets) const;
    void sortAndRemember (juce::XmlElement& presets);
    void insertIntoKnownOrder (juce::XmlElement& presets, std::unique_ptr<juce::XmlElement> preset);

    std::vector<Child> children;

    JUCE_DECLARE_NON_COPYABLE (VYR_PresetOrder)
};
