/*
 * Tests the coding of the header carried in "cfh_data", and readImpulseHeaderXml, which reads a
 * header from a stream. encodeCfhData must give the same value as the support helper cfhValueFor,
 * and decodeCfhData must give back the text or, for damaged values, an empty string. The reader
 * takes the decoded cfh_data header when one is present, and otherwise the outer document itself.
 * It leaves the stream just past the header string and gives null for unreadable input. Saved
 * headers must read alike through XmlReader and juce::XmlDocument, and long coded headers must
 * read the same as their whole decoded text.
 */
#include "ImpulseTestSupport.h"
#include "VYR_ImpulseHeaderCoding.h"
#include "XmlReader.h"

using namespace ImpulseTestSupport;

namespace
{
    // The stream points at the Bytes' own block without a copy, so `bytes` must outlive it; here
    // the stream ends with the call.
    std::unique_ptr<juce::XmlElement> readHeaderFrom (const Bytes& bytes)
    {
        juce::MemoryInputStream stream (bytes.data, false);
        return readImpulseHeaderXml (stream);
    }
}

TEST (HeaderCoding, EmptyTextCodesAZlibStreamOfOneZeroByte)
{
    auto coded = encodeCfhData ({});

    // Two independent producers of the value must agree exactly, even for no text at all.
    EXPECT_EQ (coded, cfhValueFor (juce::String()));
    EXPECT_TRUE (coded.startsWith ("abe6f4214"));
    EXPECT_EQ (decodeCfhData (coded), juce::String());
}

TEST (HeaderCoding, HeaderTextCodesAsZlibLevelFiveInTheFormatsTextForm)
{
    auto text = documentText ("<VyrImpulseFile version=\"2.1\" samplerate=\"48000\">"
                              "<presets><Preset preset_name=\"Hall\" preset_data=\"x&amp;y\"/></presets>"
                              "</VyrImpulseFile>");

    EXPECT_EQ (encodeCfhData (text), cfhValueFor (text));
    EXPECT_EQ (decodeCfhData (cfhValueFor (text)), text);
}

TEST (HeaderCoding, DamagedValuesDecodeToNothingUsable)
{
    auto good = cfhValueFor (documentText ("<VyrImpulseFile version=\"2.1\"/>"));

    // Each damaged form below must decode to an empty string, never to part of a text.
    EXPECT_EQ (decodeCfhData (good.substring (1)), juce::String()) << "marker missing";
    EXPECT_EQ (decodeCfhData ("ABE6F4214" + good.substring (9)), juce::String()) << "marker is case-sensitive";
    EXPECT_EQ (decodeCfhData ("abe6f4214"), juce::String()) << "no text";
    EXPECT_EQ (decodeCfhData ("abe6f42142000000000.AAAA"), juce::String()) << "count far beyond the characters";
    EXPECT_EQ (decodeCfhData ("abe6f4214-5.AAAA"), juce::String()) << "negative count";
    // A value cut short is only required to differ from the good decoding, not to be empty.
    EXPECT_NE (decodeCfhData (good.dropLastCharacters (4)), decodeCfhData (good)) << "cut short";
}

TEST (HeaderCoding, HeaderDocumentTextIsJucesMultiLineDocumentWithDeclaration)
{
    juce::XmlElement root ("VyrImpulseFile");
    root.setAttribute ("version", "2.1");

    // The writer's output matches documentText exactly, so the other tests can build expected text
    // with that helper.
    EXPECT_EQ (createHeaderDocumentText (root), documentText ("<VyrImpulseFile version=\"2.1\"/>"));
}

TEST (HeaderCoding, OuterHeaderCarriesTheCodedHeaderOrIsTheHeaderItself)
{
    auto coded = readHeaderFrom (Bytes().string (codedOuterHeader ("<VyrImpulseFile version=\"2.1\" samplerate=\"96000\"/>")));
    ASSERT_NE (coded, nullptr);
    EXPECT_EQ (coded->getStringAttribute ("samplerate"), "96000");
    // The decoded header replaces the outer element, so cfh_data itself does not reach the caller.
    EXPECT_FALSE (coded->hasAttribute ("cfh_data"));

    // An empty cfh_data, unlike one without the marker in the next test, leaves the outer document
    // as the header, whatever its tag.
    auto plain = readHeaderFrom (Bytes().string (documentText ("<Anything version=\"2.0\" cfh_data=\"\" samplerate=\"44100\"/>")));
    ASSERT_NE (plain, nullptr);
    EXPECT_EQ (plain->getTagName(), "Anything");
    EXPECT_EQ (plain->getStringAttribute ("samplerate"), "44100");
}

TEST (HeaderCoding, UnreadableHeadersGiveNoDocument)
{
    struct Case { const char* name; Bytes bytes; };

    const Case cases[] = {
        { "empty data", Bytes() },
        { "not XML", Bytes().string ("BLOCK") },
        { "cfh_data without marker", Bytes().string (documentText ("<VyrImpulseFile version=\"2.1\" cfh_data=\"12.ABC\"/>")) },
        { "entity declared in a document type", Bytes().string ("<!DOCTYPE V [<!ENTITY e \"x\">]><V a=\"&e;\"/>") },
        { "nesting far beyond any header", Bytes().string (juce::String::repeatedString ("<a>", 100000)) },
    };

    // Every case here needs a null result, not an exception or a crash; the nesting case checks
    // that deep nesting is refused rather than followed.
    for (auto& c : cases)
        EXPECT_EQ (readHeaderFrom (c.bytes), nullptr) << c.name;
}

TEST (HeaderCoding, ReaderStopsRightAfterTheHeaderString)
{
    auto bytes = Bytes().string (documentText ("<VyrImpulseFile version=\"2.0\"/>")).string ("AUDIODATA");
    juce::MemoryInputStream stream (bytes.data, false);

    // After reading the header, the stream must sit at the next string, where the file's body
    // would start.
    ASSERT_NE (readImpulseHeaderXml (stream), nullptr);
    EXPECT_EQ (stream.readString(), "AUDIODATA");
}

TEST (HeaderCoding, SavedHeadersReadAsJucesParserReadsThemAndPresetsRoundTrip)
{
    juce::String awkward ("& < > \" ' \t \r\n \r ");

    // The characters include controls, values XML cannot hold, surrogate and noncharacter values
    // and the highest plane, all written into preset names and data.
    for (auto c : { 1, 8, 0x0b, 0x1f, 0xe4, 0xfffe, 0xffff, 0xd800, 0x1f600, 0x10fffd })
        awkward += juce::String::charToString ((juce::juce_wchar) c);

    TempFolder temp;
    VYR_ImpulseFile impulse;
    impulse.getHeader().createNewChildElement ("IRSamplePool")->setAttribute ("number", 1);
    impulse.setPreset ("Hall", "plain");
    impulse.setPreset (awkward, awkward + "12;");
    auto file = temp["saved.vyr"];
    ASSERT_TRUE (impulse.save (file.getFullPathName()));

    juce::FileInputStream stream (file);
    auto outerText = stream.readString();
    // The inner text is taken as JUCE reads the outer document, so both layers are checked against
    // JUCE's parser.
    auto innerText = decodeCfhData (juce::XmlDocument (outerText).getDocumentElement()->getStringAttribute ("cfh_data"));

    for (auto& text : { outerText, innerText })
    {
        auto ours = XmlReader::parse (text);
        auto juces = juce::XmlDocument (text).getDocumentElement();
        ASSERT_NE (ours, nullptr);
        ASSERT_NE (juces, nullptr);
        EXPECT_TRUE (ours->isEquivalentTo (juces.get(), false)) << ours->toString() << "\n" << juces->toString();
    }

    VYR_ImpulseFile loaded;
    ASSERT_TRUE (loaded.load (file.getFullPathName())) << loaded.getLog();
    // The presets must survive save and load, names in the same order and the awkward data
    // unchanged.
    EXPECT_EQ (loaded.getPresetNames(), impulse.getPresetNames());
    EXPECT_EQ (loaded.getPresetData (awkward), awkward + "12;");
}

TEST (HeaderCoding, DamageThatInflatesQuietlyIsCaughtByTheChecksum)
{
    auto text = documentText ("<VyrImpulseFile version=\"2.1\" samplerate=\"48000\"/>");
    const juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    ASSERT_EQ (decodeCfhData (cfhValueFor (bytes)), text);

    for (size_t flipped : { 1, 4 })
    {
        auto damaged = cfhValueFor (bytes, flipped);
        // A value damaged this way still inflates, as the test's name says, so only the checksum
        // can reject it; the reader reports that with this exact message.
        EXPECT_EQ (decodeCfhData (damaged), juce::String()) << flipped;

        juce::String whyNot;
        auto outer = Bytes().string (documentText ("<VyrImpulseFile version=\"2.1\" cfh_data=\"" + damaged + "\"/>"));
        juce::MemoryInputStream stream (outer.data, false);
        EXPECT_EQ (readImpulseHeaderXml (stream, &whyNot), nullptr) << flipped;
        EXPECT_EQ (whyNot, "in the header coded in cfh_data: damaged data");
    }
}

TEST (HeaderCoding, LongCodedHeadersReadWhileInflatedAsTheirWholeText)
{
    // Texts of several inflated pieces, with sequences of every length and characters
    // that XML cannot hold at every place of a piece's end; then one whose bytes stop
    // being UTF-8 far into the text, which reads byte by byte as Latin-1.
    juce::String pattern ("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    pattern += juce::String::charToString (1) + juce::String::charToString (0x10fffd) + "&<";

    juce::XmlElement tree ("VyrImpulseFile");
    tree.setAttribute ("long", juce::String::repeatedString (juce::CharPointer_UTF8 (pattern.toRawUTF8()), 30000));
    tree.createNewChildElement ("x")->addTextElement (juce::String::repeatedString (pattern, 9000));
    auto text = createHeaderDocumentText (tree);
    // At least 4 << 16 = 262144 bytes, so the text spans several inflated pieces.
    ASSERT_GT (text.getNumBytesAsUTF8(), (size_t) 4 << 16);

    juce::MemoryBlock latin1 (text.toRawUTF8(), text.getNumBytesAsUTF8());
    auto at = latin1.getSize() - 20;
    latin1[at] = (char) 0xe9;

    for (auto& bytes : { juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), latin1 })
    {
        auto cfhData = cfhValueFor (bytes);
        // The expected tree is XmlReader's parse of the whole decoded text, because the Latin-1
        // copy no longer matches `tree`.
        auto whole = XmlReader::parse (decodeCfhData (cfhData));
        ASSERT_NE (whole, nullptr);

        auto outer = Bytes().string (documentText ("<VyrImpulseFile version=\"2.1\" cfh_data=\"" + cfhData + "\"/>"));
        auto read = readHeaderFrom (outer);
        ASSERT_NE (read, nullptr);
        EXPECT_TRUE (read->isEquivalentTo (whole.get(), false));
    }

    // With unchanged UTF-8 bytes and an outer tag other than VyrImpulseFile, the reader must give
    // back the original tree itself.
    auto read = readHeaderFrom (Bytes().string (documentText ("<V cfh_data=\"" + cfhValueFor (text) + "\"/>")));
    ASSERT_NE (read, nullptr);
    EXPECT_TRUE (read->isEquivalentTo (&tree, false));
}
