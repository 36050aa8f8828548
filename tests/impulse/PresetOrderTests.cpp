// setPreset keeps its list in order one insertion at a time. These tests hold it to
// the plain procedure on random lists: remove the first namesake, append, sort the
// whole list.
#include "ImpulseTestSupport.h"
#include "VYR_PresetNameComparator.h"

#include <cstdlib>
#include <iostream>

using namespace ImpulseTestSupport;

namespace
{
    juce::int64 chooseSeed()
    {
        if (auto* fixed = std::getenv ("VYR_TEST_SEED"))
            return std::atoll (fixed);

        return juce::Time::currentTimeMillis();
    }

    /** Short names from pieces that natural order treats specially: case, digit
        runs with and without leading zeros, spaces, punctuation, non-ASCII letters. */
    juce::String randomName (juce::Random& random)
    {
        static const char* const pieces[] = { "a", "A", "b", "B", "Preset ", "PRESET ", "1", "2", "10", "01",
                                              "007", " ", "  ", "-", "_", "x9", "X9", "\xc3\xa9", "\xc3\x89" };
        juce::String name;

        for (int count = random.nextInt (4); --count >= 0;)
            name << juce::String::fromUTF8 (pieces[random.nextInt (juce::numElementsInArray (pieces))]);

        return name;
    }

    /** Every child as tag, name and data, in document order. */
    juce::StringArray childrenOf (const juce::XmlElement& presets)
    {
        juce::StringArray children;

        for (auto* child : presets.getChildIterator())
            children.add (child->getTagName() + "|" + child->getStringAttribute ("preset_name")
                          + "|" + child->getStringAttribute ("preset_data"));

        return children;
    }

    juce::StringArray namesOf (const juce::XmlElement& presets)
    {
        juce::StringArray names;

        for (auto* child : presets.getChildIterator())
            names.add (child->getStringAttribute ("preset_name"));

        return names;
    }

    /** setPreset as the plain procedure: on a copy of the list, the first namesake
        removed, the new preset appended, and every child sorted. */
    std::unique_ptr<juce::XmlElement> setByFullSort (const juce::XmlElement* presets, const juce::String& name,
                                                     const juce::String& data, bool stable)
    {
        auto copy = presets != nullptr ? std::make_unique<juce::XmlElement> (*presets)
                                       : std::make_unique<juce::XmlElement> ("presets");

        if (auto* namesake = findFirstPreset (*copy, name))
            copy->removeChildElement (namesake, true);

        auto* preset = copy->createNewChildElement ("Preset");
        preset->setAttribute ("preset_name", name);
        preset->setAttribute ("preset_data", data);

        PresetNameComparator comparator;
        copy->sortChildElements (comparator, stable);
        return copy;
    }

    /** Edits the list through the header, as a caller of getHeader() may. */
    void editThroughHeader (juce::XmlElement& presets, juce::Random& random)
    {
        auto numChildren = presets.getNumChildElements();
        auto* child = numChildren > 0 ? presets.getChildElement (random.nextInt (numChildren)) : nullptr;

        switch (random.nextInt (3))
        {
            case 0:
                if (child != nullptr)
                    child->setAttribute ("preset_name", randomName (random));
                break;

            case 1:
            {
                auto* added = new juce::XmlElement (random.nextBool() ? "Preset" : "Other");

                if (random.nextBool())
                    added->setAttribute ("preset_name", randomName (random));

                // Appending is the edit that leaves every remembered child in place.
                presets.insertChildElement (added, random.nextBool() ? -1 : random.nextInt (numChildren + 1));
                break;
            }

            default:
                if (child != nullptr)
                    presets.removeChildElement (child, true);
                break;
        }
    }

    /** Random calls of setPreset, with edits through the header between some of
        them, each checked against the full sort of the list it was given. */
    void checkAgainstFullSort (VYR_ImpulseFile& impulse, juce::Random& random, int numSteps, int editsInHundred)
    {
        for (int step = 0; step < numSteps; ++step)
        {
            auto* presets = impulse.getHeader().getChildByName ("presets");

            if (presets != nullptr && random.nextInt (100) < editsInHundred)
            {
                editThroughHeader (*presets, random);
                continue;
            }

            auto name = randomName (random);
            auto data = juce::String (step);
            auto stable = setByFullSort (presets, name, data, true);
            auto unstable = setByFullSort (presets, name, data, false);

            impulse.setPreset (name, data);

            auto& result = *impulse.getHeader().getChildByName ("presets");
            ASSERT_EQ (childrenOf (result), childrenOf (*stable)) << "step " << step << ", setting \"" << name << "\"";

            // The unstable sort of the plain procedure may order equal names either
            // way, but stands on the same names position by position.
            auto names = namesOf (result);
            auto unstableNames = namesOf (*unstable);

            for (int i = 0; i < names.size(); ++i)
                ASSERT_EQ (names[i].compareNatural (unstableNames[i]), 0) << "step " << step << ", position " << i;
        }
    }

    struct PresetOrder : public ::testing::Test
    {
        PresetOrder()
        {
            std::cout << "VYR_TEST_SEED=" << seed << std::endl;
        }

        const juce::int64 seed = chooseSeed();
        juce::Random random { seed };
        VYR_ImpulseFile impulse;
    };
}

TEST_F (PresetOrder, CallsFromAnEmptyListGiveTheFullSortsOrder)
{
    SCOPED_TRACE ("VYR_TEST_SEED=" + std::to_string (seed));
    checkAgainstFullSort (impulse, random, 800, 0);
}

TEST_F (PresetOrder, EditsThroughTheHeaderBetweenCallsAreNoticed)
{
    SCOPED_TRACE ("VYR_TEST_SEED=" + std::to_string (seed));
    checkAgainstFullSort (impulse, random, 800, 15);
}

TEST_F (PresetOrder, ALoadedListInStoredOrderIsSortedWholeOnce)
{
    SCOPED_TRACE ("VYR_TEST_SEED=" + std::to_string (seed));
    TempFolder temp;
    juce::String stored ("<VyrImpulseFile version=\"2.1\"><IRSamplePool number=\"1\"/><presets>");

    // The names hold no character that XML would need escaped.
    for (int i = 0; i < 200; ++i)
        stored << "<Preset preset_name=\"" << randomName (random) << "\" preset_data=\"stored " << i << "\"/>";

    stored << "</presets></VyrImpulseFile>";
    auto file = Bytes().string (codedOuterHeader (stored)).writeTo (temp["stored.vyr"]);
    ASSERT_TRUE (impulse.load (file.getFullPathName())) << impulse.getLog();

    checkAgainstFullSort (impulse, random, 300, 0);
}
