#include "VYR_PresetNameComparator.h"
#include "VYR_ImpulseFormat.h"

int PresetNameComparator::compareElements (juce::XmlElement* a, juce::XmlElement* b)
{
    if (a == nullptr || b == nullptr)
        return 0;

    return presetNameOf (*a).compareNatural (presetNameOf (*b));
}

juce::XmlElement* getOrCreateChildElement (juce::XmlElement* parent, const juce::String& tagName)
{
    jassert (parent != nullptr);

    if (auto* existing = parent->getChildByName (tagName))
        return existing;

    return parent->createNewChildElement (tagName);
}

const juce::String& presetNameOf (const juce::XmlElement& element)
{
    return element.getStringAttribute (ImpulseFormat::Attribute::presetName);
}

juce::XmlElement* findFirstPreset (const juce::XmlElement& presets, const juce::String& name)
{
    for (auto* preset : presets.getChildWithTagNameIterator (ImpulseFormat::Tag::preset))
        if (presetNameOf (*preset).compareIgnoreCase (name) == 0)
            return preset;

    return nullptr;
}
