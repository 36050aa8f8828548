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
    // Every attribute name is a juce::Identifier from one global pool, so this one is
    // found by the address of its pooled text: sorting and keeping a long list in
    // order ask for names far more often than they compare them.
    static const juce::Identifier presetName (ImpulseFormat::Attribute::presetName);
    static const juce::String none;

    for (int i = 0, numAttributes = element.getNumAttributes(); i < numAttributes; ++i)
        if (element.getAttributeName (i).getCharPointer() == presetName.getCharPointer())
            return element.getAttributeValue (i);

    return none;
}

juce::XmlElement* findFirstPreset (const juce::XmlElement& presets, const juce::String& name)
{
    for (auto* preset : presets.getChildWithTagNameIterator (ImpulseFormat::Tag::preset))
        if (presetNameOf (*preset).compareIgnoreCase (name) == 0)
            return preset;

    return nullptr;
}
