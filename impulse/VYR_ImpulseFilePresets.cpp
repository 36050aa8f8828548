/*
 * Reads and writes named presets, each kept as a Preset child of the header's presets element with
 * its name and data as attributes. The public methods take the lock. findPreset does not take it
 * and is called here only from getPresetData, which holds it.
 */
#include "VYR_ImpulseFile.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_PresetNameComparator.h"

using namespace ImpulseFormat;

juce::StringArray VYR_ImpulseFile::getPresetNames()
{
    const juce::ScopedLock sl (lock);
    juce::StringArray names;

    // With no presets element in the header, the list comes back empty and no element is created.
    if (auto* presets = header->getChildByName (Tag::presets))
        for (auto* preset : presets->getChildWithTagNameIterator (Tag::preset))
            names.add (presetNameOf (*preset));

    return names;
}

juce::String VYR_ImpulseFile::getPresetData (const juce::String& name)
{
    const juce::ScopedLock sl (lock);

    if (auto* preset = findPreset (name))
        return preset->getStringAttribute (Attribute::presetData);

    // An unknown name gives the same empty string as a preset stored with empty data.
    return {};
}

void VYR_ImpulseFile::setPreset (const juce::String& name, const juce::String& data)
{
    const juce::ScopedLock sl (lock);

    auto newPreset = std::make_unique<juce::XmlElement> (Tag::preset);
    newPreset->setAttribute (Attribute::presetName, name);
    newPreset->setAttribute (Attribute::presetData, data);

    // The presets element is created on first use, and presetOrder decides where the new preset
    // goes among the ones already there.
    presetOrder.setPreset (*getOrCreateChildElement (header.get(), Tag::presets), std::move (newPreset));
}

juce::XmlElement* VYR_ImpulseFile::findPreset (const juce::String& name) const
{
    if (auto* presets = header->getChildByName (Tag::presets))
        return findFirstPreset (*presets, name);

    return nullptr;
}
