/*
 * Tests VYR_ImpulseFile's preset list kept in the header's "presets" child. A missing list reads
 * as no names and empty data, and the first setPreset appends the list as the header's last child.
 * Names sort naturally with the empty name first, and lookup and replacement ignore case. A loaded
 * file keeps its stored order until the next setPreset sorts it. The file also tests
 * PresetNameComparator and getOrCreateChildElement.
 */
#include "ImpulseTestSupport.h"
#include "VYR_PresetNameComparator.h"

using namespace ImpulseTestSupport;

namespace
{
    // Tag names of the direct children, in document order, so a test can check where the list was
    // placed.
    juce::StringArray tagsOf (const juce::XmlElement& parent)
    {
        juce::StringArray tags;

        for (auto* child : parent.getChildIterator())
            tags.add (child->getTagName());

        return tags;
    }
}

TEST (Presets, HeaderWithoutPresetsHasNoNamesAndNoData)
{
    VYR_ImpulseFile impulse;

    EXPECT_TRUE (impulse.getPresetNames().isEmpty());
    // With no list, any name's data is the empty string.
    EXPECT_EQ (impulse.getPresetData ("any"), juce::String());
}

TEST (Presets, FirstPresetCreatesTheListAsTheHeadersLastChild)
{
    VYR_ImpulseFile impulse;
    // A child made first shows that the list is appended after what the header already holds.
    impulse.getHeader().createNewChildElement ("IRSamplePool");

    impulse.setPreset ("Hall", "data");

    EXPECT_EQ (tagsOf (impulse.getHeader()), juce::StringArray ("IRSamplePool", "presets"));
    auto* preset = impulse.getHeader().getChildByName ("presets")->getFirstChildElement();
    EXPECT_EQ (preset->getTagName(), "Preset");
    EXPECT_EQ (preset->getAttributeName (0), "preset_name");
    EXPECT_EQ (preset->getAttributeName (1), "preset_data");
    // The lookup with "HALL" finds "Hall", so lookup ignores case.
    EXPECT_EQ (impulse.getPresetData ("HALL"), "data");
}

TEST (Presets, NamesSortNaturallyWithTheEmptyNameFirst)
{
    VYR_ImpulseFile impulse;

    // The names are set in reverse order with the empty one last, so each insertion must find its
    // place: natural order puts "Preset 2" before "Preset 10", and "" comes first.
    for (auto* name : { "Preset 10", "Preset 2", "Preset 1", "" })
        impulse.setPreset (name, "x");

    EXPECT_EQ (impulse.getPresetNames(), juce::StringArray ("", "Preset 1", "Preset 2", "Preset 10"));
}

TEST (Presets, SettingANameThatDiffersInCaseReplacesThePreset)
{
    VYR_ImpulseFile impulse;
    impulse.setPreset ("warm", "old");

    impulse.setPreset ("Warm", "new");

    // The replacement takes the new spelling "Warm" and leaves one entry.
    EXPECT_EQ (impulse.getPresetNames(), juce::StringArray ("Warm"));
    EXPECT_EQ (impulse.getPresetData ("warm"), "new");
}

TEST (Presets, LoadedFileKeepsItsOrderAndOnlyTheFirstOfEqualNamesIsUsed)
{
    TempFolder temp;
    // Stored out of order, with an "Other" child that carries a name, two names differing only in
    // case, and a Preset without a name.
    auto bytes = Bytes().string (codedOuterHeader (
        "<VyrImpulseFile version=\"2.1\"><IRSamplePool number=\"1\"/><presets>"
        "<Preset preset_name=\"Zeta\" preset_data=\"z\"/>"
        "<Other preset_name=\"A\" preset_data=\"not a preset\"/>"
        "<Preset preset_name=\"A\" preset_data=\"first\"/>"
        "<Preset preset_name=\"a\" preset_data=\"second\"/>"
        "<Preset preset_data=\"nameless\"/>"
        "</presets></VyrImpulseFile>"));
    VYR_ImpulseFile impulse;
    ASSERT_TRUE (impulse.load (bytes.writeTo (temp["p.vyr"]).getFullPathName())) << impulse.getLog();

    // Only Preset children are listed, in stored order, and the nameless one reads as "".
    EXPECT_EQ (impulse.getPresetNames(), juce::StringArray ("Zeta", "A", "a", ""));
    // Of "A" and "a", the first in the file answers a case-insensitive lookup.
    EXPECT_EQ (impulse.getPresetData ("a"), "first");

    // This replaces "A=first", the first namesake, and sorts the whole list.
    impulse.setPreset ("A", "replaced");

    // Names equal but for case may come out of the sort in either order.
    juce::StringArray presets;

    // Only "Preset" tags are iterated, so the "Other" child stays out of the comparison.
    for (auto* preset : impulse.getHeader().getChildByName ("presets")->getChildWithTagNameIterator ("Preset"))
        presets.add (preset->getStringAttribute ("preset_name") + "=" + preset->getStringAttribute ("preset_data"));

    EXPECT_EQ (presets[0], "=nameless");
    EXPECT_EQ (presets[3], "Zeta=z");
    // The sort is case-sensitive, so the two middle entries take a fixed order: '=' before 'A',
    // and 'Z' before 'a'.
    presets.sort (false);
    EXPECT_EQ (presets, juce::StringArray ("=nameless", "A=replaced", "Zeta=z", "a=second"));
}

TEST (Presets, ComparatorOrdersByNaturalNameAndTreatsNullAsEqual)
{
    juce::XmlElement a ("Preset"), b ("Preset"), unnamed ("Preset");
    a.setAttribute ("preset_name", "Take 2");
    b.setAttribute ("preset_name", "take 10");

    EXPECT_LT (PresetNameComparator::compareElements (&a, &b), 0);
    EXPECT_GT (PresetNameComparator::compareElements (&b, &a), 0);
    // A missing name compares as empty and sorts before any name.
    EXPECT_LT (PresetNameComparator::compareElements (&unnamed, &a), 0);
    // A null element on either side compares equal rather than ordering.
    EXPECT_EQ (PresetNameComparator::compareElements (nullptr, &a), 0);
    EXPECT_EQ (PresetNameComparator::compareElements (&a, nullptr), 0);
}

TEST (Presets, GetOrCreateChildFindsTheFirstMatchIgnoringCase)
{
    juce::XmlElement parent ("root");
    auto* first = parent.createNewChildElement ("PRESETS");
    parent.createNewChildElement ("presets");

    // The match ignores case and stops at the first child, so "PRESETS" wins over the later
    // "presets".
    EXPECT_EQ (getOrCreateChildElement (&parent, "presets"), first);

    auto* created = getOrCreateChildElement (&parent, "IRSamplePool");
    // With no match, a new child is appended after the two existing ones, at index 2.
    EXPECT_EQ (parent.getChildElement (2), created);
    EXPECT_EQ (created->getTagName(), "IRSamplePool");
}
