/*
 * Checks that VYR_ImpulseFile saves byte-exact files, comparing them with images built
 * independently through Bytes. Loading a saved file must give back the same header, presets,
 * picture and samples. Each test uses the fixture's temporary folder. Files are compared as whole
 * MemoryBlocks, so a single differing byte fails a test.
 */
#include "ImpulseTestSupport.h"

using namespace ImpulseTestSupport;

namespace
{
    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        // The result of loadFileAsData is ignored; a file that is missing yields an empty block,
        // which fails any comparison against expected bytes.
        file.loadFileAsData (data);
        return data;
    }

    struct ImpulseWriter : public ::testing::Test
    {
        TempFolder temp;
        // temp is declared before target, so it already exists when target is initialised.
        juce::File target = temp["out.vyr"];
    };
}

TEST_F (ImpulseWriter, FreshObjectWritesOnlyTheOuterHeader)
{
    VYR_ImpulseFile impulse;

    ASSERT_TRUE (impulse.save (temp["out.vyr"].getFullPathName()));

    // A fresh object's inner header holds only the version, and no blocks follow the outer header.
    EXPECT_EQ (bytesOf (temp["out.vyr"]),
               Bytes().string (codedOuterHeader ("<VyrImpulseFile version=\"2.1\"/>")).data);
}

TEST_F (ImpulseWriter, AttachedChannelsAndPictureAreWrittenToTheByte)
{
    std::vector<float> left { 0.5f, -0.25f, 1.0f }, right { 0.0f, 3.0f, -7.5f };
    VYR_ImpulseFile impulse;
    impulse.getHeader().setAttribute ("samplerate", "48000");
    impulse.getHeader().setAttribute ("crypted", "true");
    impulse.setPicture ("<picture/>");
    impulse.attachChannelData (0, left.data(), 3);
    impulse.attachChannelData (1, right.data(), 3);

    auto file = temp["out.vyr"];
    ASSERT_TRUE (impulse.save (file.getFullPathName()));

    // Attributes appear in the order they were set. Because crypted is "true", both audio records
    // below are expected in scrambled form.
    auto expected = Bytes().string (codedOuterHeader ("<VyrImpulseFile version=\"2.1\" samplerate=\"48000\" crypted=\"true\"/>"));
    // The picture block comes first, then the channels in index order, each wrapped by block().
    expected.block (Bytes().string ("PICTURE").string ("<picture/>"));
    expected.block (audioPayload ("0", "3", { 0.5f, -0.25f, 1.0f }, true));
    expected.block (audioPayload ("1", "3", { 0.0f, 3.0f, -7.5f }, true));
    EXPECT_EQ (bytesOf (file), expected.data);
}

TEST_F (ImpulseWriter, RecordBuildersGiveTheFormatsPayloads)
{
    VYR_ImpulseFile impulse;
    const float samples[] = { 1.5f, -2.0f };

    // The create functions return payloads without framing; writeBlock adds the "BLOCK" tag and
    // the size string.
    EXPECT_EQ (*impulse.createPictureBlock ("p"), Bytes().string ("PICTURE").string ("p").data);
    EXPECT_EQ (*impulse.createAudioDataBlock (samples, 2, 7, false), audioPayload ("7", "2", { 1.5f, -2.0f }).data);
    EXPECT_EQ (*impulse.createAudioDataBlock (samples, 2, 0, true), audioPayload ("0", "2", { 1.5f, -2.0f }, true).data);
    // A count of -1 is written as the text "-1" and no sample bytes follow.
    EXPECT_EQ (*impulse.createAudioDataBlock (samples, -1, 0, false), Bytes().string ("AUDIODATA").string ("0").string ("-1").data);

    juce::MemoryOutputStream out;
    ASSERT_TRUE (impulse.writeBlock (out, Bytes().string ("PICTURE").string ("p").data));
    EXPECT_EQ (out.getMemoryBlock(), Bytes().block (Bytes().string ("PICTURE").string ("p")).data);
}

TEST_F (ImpulseWriter, LoadedFileSavesAndReadsBackTheSame)
{
    // Runs the round trip once with plain samples and once with scrambled samples.
    for (bool scrambled : { false, true })
    {
        SCOPED_TRACE (scrambled ? "scrambled" : "plain");
        auto header = juce::String ("<VyrImpulseFile version=\"2.1\" samplerate=\"44100\"")
                    + (scrambled ? " crypted=\"true\"" : "") + " Custom=\"kept\">"
                    "<IRSamplePool number=\"2\"><AudioSampleData channel=\"0\" NumSamples=\"2\"/>"
                    "<AudioSampleData channel=\"1\" NumSamples=\"2\"/></IRSamplePool>"
                    "<presets><Preset preset_name=\"b\" preset_data=\"2\"/><Preset preset_name=\"a\" preset_data=\"1\"/></presets>"
                    "<Unknown deep=\"yes\"/></VyrImpulseFile>";
        auto source = Bytes().string (codedOuterHeader (header));
        source.block (Bytes().string ("PICTURE").string ("pic"));
        source.block (audioPayload ("0", "2", { 0.1f, -0.2f }, scrambled));
        // Extreme values such as 1e-30f and 123456.0f are compared exactly, so every bit of each
        // float must survive the load and the save.
        source.block (audioPayload ("1", "2", { 1e-30f, 123456.0f }, scrambled));

        VYR_ImpulseFile original;
        ASSERT_TRUE (original.load (source.writeTo (temp["in.vyr"]).getFullPathName()));
        ASSERT_TRUE (original.save (target.getFullPathName()));

        VYR_ImpulseFile copy;
        ASSERT_TRUE (copy.load (target.getFullPathName())) << copy.getLog();

        // The two objects were loaded from in.vyr and out.vyr, so filename is made the same before
        // the headers are compared.
        copy.getHeader().setAttribute ("filename", original.getHeader().getStringAttribute ("filename"));
        EXPECT_TRUE (copy.getHeader().isEquivalentTo (&original.getHeader(), false));
        // Presets stay in file order, "b" before "a", rather than being sorted.
        EXPECT_EQ (copy.getPresetNames(), juce::StringArray ("b", "a"));
        EXPECT_EQ (copy.getPicture(), "pic");
        EXPECT_EQ (channelOf (*copy.getSamples(), 0), channelOf (*original.getSamples(), 0));
        EXPECT_EQ (channelOf (*copy.getSamples(), 1), (std::vector<float> { 1e-30f, 123456.0f }));
    }
}

TEST_F (ImpulseWriter, SaveStampsTheCurrentVersionOnBothHeaders)
{
    // A version 2.0 file has a plain outer header, and its body has no "BLOCK" framing.
    auto legacy = Bytes().string (documentText ("<VyrImpulseFile version=\"2.0\"><IRSamplePool number=\"1\"/></VyrImpulseFile>"));
    legacy.string ("AUDIODATA").string ("0").string ("1").floats ({ 0.5f });

    VYR_ImpulseFile impulse;
    ASSERT_TRUE (impulse.load (legacy.writeTo (temp["old.vyr"]).getFullPathName()));
    ASSERT_TRUE (impulse.save (target.getFullPathName()));

    EXPECT_EQ (impulse.getHeader().getStringAttribute ("version"), "2.1");
    EXPECT_EQ (impulse.getOuterHeader().getStringAttribute ("version"), "2.1");
    // Saving moves the header into cfh_data and raises both versions to 2.1.
    EXPECT_TRUE (impulse.getOuterHeader().getStringAttribute ("cfh_data").startsWith ("abe6f4214"));

    VYR_ImpulseFile copy;
    ASSERT_TRUE (copy.load (target.getFullPathName())) << copy.getLog();
    EXPECT_TRUE (copy.getLog().contains ("Version > 2.0\n"));
    EXPECT_EQ (channelOf (*copy.getSamples(), 0), (std::vector<float> { 0.5f }));
}

// Bytes that are not well-formed UTF-8 read one character each, as Latin-1, wherever a
// text comes from the file; JUCE's own check let overlong forms through, which then
// wrote past their string. Whatever a load gives, a save writes back as it was given.
TEST_F (ImpulseWriter, MalformedUtf8ReadsAsLatin1AndSavesBackAsItWasRead)
{
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        { "overlong 0",      "ab\xc0\x80" },
        { "overlong '<'",    "\xc0\xbc" "b" },
        { "surrogate",       "\xed\xa0\x80" },
        { "cut short",       "x\xe2\x82" },
        { "Latin-1 text",    "Gr\xf6\xdf" "e" },
    };

    for (auto& c : cases)
    {
        for (bool coded : { false, true })
        {
            SCOPED_TRACE (juce::String (c.name) + (coded ? ", coded header" : ", outer header"));
            const juce::MemoryBlock malformed (c.bytes.data(), c.bytes.size());
            juce::String latin1;

            // Casting through uint8_t turns bytes above 0x7f into code points 0x80 to 0xff instead
            // of negative values.
            for (auto byte : c.bytes)
                latin1 += juce::String::charToString ((juce::juce_wchar) (std::uint8_t) byte);

            Bytes header;
            // The same malformed bytes go into the preset name and the preset data. raw() adds no
            // 0 byte inside the attributes.
            header.raw ("<VyrImpulseFile version=\"2.1\"><IRSamplePool number=\"1\"><AudioSampleData NumSamples=\"0\"/>"
                        "</IRSamplePool><presets><Preset preset_name=\"").raw (malformed)
                  .raw ("\" preset_data=\"").raw (malformed).raw ("\"/></presets></VyrImpulseFile>");

            // The coded variant passes the bytes through the MemoryBlock overload, which does not
            // need valid UTF-8. The plain variant writes them directly, and string({}) adds only
            // the terminating 0.
            auto source = coded ? Bytes().string (documentText ("<VyrImpulseFile version=\"2.1\" cfh_data=\"" + cfhValueFor (header.data) + "\"/>"))
                                : Bytes().raw (header.data).string ({});
            source.block (Bytes().string ("PICTURE").raw (malformed).string ({}));

            VYR_ImpulseFile original;
            ASSERT_TRUE (original.load (source.writeTo (temp["in.vyr"]).getFullPathName())) << original.getLog();
            EXPECT_EQ (original.getPicture(), latin1);
            // Compares the text from the second character on, so a first character read as part of
            // a longer sequence would show here as a shifted remainder.
            EXPECT_EQ (original.getPicture().substring (1), latin1.substring (1));
            EXPECT_EQ (original.getPresetNames(), juce::StringArray (latin1));
            EXPECT_EQ (original.getPresetData (latin1), latin1);

            // A save must write back exactly the text the load gave, so the second load below must
            // see the same Latin-1 characters.
            ASSERT_TRUE (original.save (target.getFullPathName())) << original.getLastError();
            VYR_ImpulseFile copy;
            ASSERT_TRUE (copy.load (target.getFullPathName())) << copy.getLog();
            EXPECT_EQ (copy.getPicture(), latin1);
            EXPECT_EQ (copy.getPresetNames(), juce::StringArray (latin1));
            EXPECT_EQ (copy.getPresetData (latin1), latin1);
        }
    }
}
