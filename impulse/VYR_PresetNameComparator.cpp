#include "VYR_PresetNameComparator.h"
#include "VYR_ImpulseFormat.h"

int PresetNameComparator::compareElements (juce::XmlElement* a, juce::XmlElement* b)
{
    if (a == nullptr || b == nullptr)
        return 0;

    return a->getStringAttribute (ImpulseFormat::Attribute::presetName)
             .compareNatural (b->getStringAttribute (ImpulseFormat::Attribute::presetName));
}

juce::XmlElement* getOrCreateChildElement (juce::XmlElement* parent, const juce::String& tagName)
{
    jassert (parent != nullptr);

    if (auto* existing = parent->getChildByName (tagName))
        return existing;

    return parent->createNewChildElement (tagName);
}
