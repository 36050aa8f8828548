// One size contract for the inner header: what save writes, load reads back, and
// what save refuses, load refuses too.
#include "ImpulseTestSupport.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_ImpulseHeaderCoding.h"

using namespace ImpulseTestSupport;

namespace
{
    constexpr int cap = ImpulseFormat::maxHeaderTextBytes;

    /** A file without samples that reads back, with one preset whose data makes
        the header text exactly `size` bytes long. */
    void fillHeaderTo (VYR_ImpulseFile& impulse, int size)
    {
        impulse.getHeader().createNewChildElement ("IRSamplePool")->setAttribute ("number", 1);
        impulse.setPreset ("long", {});

        auto emptySize = (int) createHeaderDocumentText (impulse.getHeader()).getNumBytesAsUTF8();
        impulse.setPreset ("long", juce::String::repeatedString ("x", size - emptySize));
    }

    /** A file whose outer header codes this text, however long, in "cfh_data". */
    juce::File writeCodedHeader (const juce::String& headerText, const juce::File& file)
    {
        juce::XmlElement outer ("VyrImpulseFile");
        outer.setAttribute ("version", "2.1");
        outer.setAttribute ("cfh_data", encodeCfhData (headerText));
        return Bytes().string (createHeaderDocumentText (outer)).writeTo (file);
    }

    struct HeaderSize : public ::testing::Test
    {
        TempFolder temp;
    };
}

TEST_F (HeaderSize, SaveAndLoadMeetAtTheCap)
{
    struct Case { const char* name; int size; bool fits; };

    for (auto& c : { Case { "at the cap", cap, true }, Case { "one byte beyond", cap + 1, false } })
    {
        SCOPED_TRACE (c.name);
        VYR_ImpulseFile impulse;
        fillHeaderTo (impulse, c.size);
        auto headerText = createHeaderDocumentText (impulse.getHeader());
        ASSERT_EQ (headerText.getNumBytesAsUTF8(), (size_t) c.size);

        auto target = temp["target.vyr"];
        target.replaceWithText ("older file");

        EXPECT_EQ (impulse.save (target.getFullPathName()), c.fits);

        VYR_ImpulseFile saved;

        if (c.fits)
        {
            ASSERT_TRUE (saved.load (target.getFullPathName())) << saved.getLog();
            EXPECT_TRUE (saved.getPresetData ("long") == impulse.getPresetData ("long"));
        }
        else
        {
            EXPECT_EQ (impulse.getLastError(), "Header too large: " + target.getFullPathName());
            EXPECT_EQ (target.loadFileAsString(), "older file");
            EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "nothing beside the target";

            // The same header coded by another writer is refused as damage.
            auto crafted = writeCodedHeader (headerText, temp["crafted.vyr"]);
            EXPECT_FALSE (saved.load (crafted.getFullPathName()));
            EXPECT_EQ (saved.getLog(), "Read HeaderParseError\n");
        }
    }
}

TEST_F (HeaderSize, TwoMillionCharacterPresetRoundTrips)
{
    VYR_ImpulseFile impulse;
    impulse.getHeader().createNewChildElement ("IRSamplePool")->setAttribute ("number", 1);
    auto data = juce::String::repeatedString ("x", 2000000);
    impulse.setPreset ("Long", data);
    auto target = temp["long.vyr"];
    ASSERT_TRUE (impulse.save (target.getFullPathName()));

    VYR_ImpulseFile saved;
    ASSERT_TRUE (saved.load (target.getFullPathName())) << saved.getLog();
    EXPECT_TRUE (saved.getPresetData ("Long") == data);
    EXPECT_LT (target.getSize(), 100000) << "a repetitive preset compresses far below its length";
}
