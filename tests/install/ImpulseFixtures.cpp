/*
 * Writes and reads impulse files through VYR_ImpulseFile for the installer's tests.
 * makeImpulseFile builds a header with a one-channel sample pool and an optional preset list,
 * saves it into a temporary folder and returns the bytes. The readers load a file and report empty
 * or false when the load fails.
 */
#include "ImpulseFixtures.h"
#include "TestSupport.h"
#include "VYR_ImpulseFile.h"

namespace ImpulseFixtures
{
Presets presetsNamed (const juce::StringArray& names)
{
    Presets presets;

    for (auto& name : names)
        presets.emplace_back (name, name + " data");

    return presets;
}

juce::MemoryBlock makeImpulseFile (const Presets& presets, int numSamples)
{
    std::vector<float> samples ((size_t) numSamples, 0.25f);
    VYR_ImpulseFile file;
    file.attachChannelData (0, samples.data(), numSamples);

    auto* pool = file.getHeader().createNewChildElement ("IRSamplePool");
    pool->setAttribute ("number", 1);
    auto* channel = pool->createNewChildElement ("AudioSampleData");
    channel->setAttribute ("channel", 0);
    channel->setAttribute ("NumSamples", numSamples);

    // With no presets the header gets no "presets" element at all, not an empty one.
    if (! presets.empty())
    {
        auto* list = file.getHeader().createNewChildElement ("presets");

        for (auto& [name, data] : presets)
        {
            auto* preset = list->createNewChildElement ("Preset");
            preset->setAttribute ("preset_name", name);
            preset->setAttribute ("preset_data", data);
        }
    }

    TestSupport::TempFolder scratch;
    const auto written = scratch["fixture.vyr"];
    EXPECT_TRUE (file.save (written.getFullPathName()));
    return TestSupport::readFile (written);
}

Presets presetsIn (const juce::File& file)
{
    VYR_ImpulseFile impulse;
    Presets presets;

    if (impulse.loadImpulseFile (file.getFullPathName()))
        if (auto* list = impulse.getHeader().getChildByName ("presets"))
            for (auto* preset : list->getChildWithTagNameIterator ("Preset"))
                presets.emplace_back (preset->getStringAttribute ("preset_name"), preset->getStringAttribute ("preset_data"));

    return presets;
}

bool isWholeImpulseFile (const juce::File& file)
{
    VYR_ImpulseFile impulse;
    return impulse.loadImpulseFile (file.getFullPathName());
}

// An unreadable file, a missing preset and a preset with empty data all give an empty string.
juce::String presetData (const juce::File& file, const juce::String& name)
{
    VYR_ImpulseFile impulse;
    return impulse.loadImpulseFile (file.getFullPathName()) ? impulse.getPresetData (name) : juce::String();
}
}
