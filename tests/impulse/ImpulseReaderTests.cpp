#include "ImpulseTestSupport.h"

#include <unistd.h>

using namespace ImpulseTestSupport;

namespace
{
    const juce::String stereoHeader = "<VyrImpulseFile version=\"2.1\" samplerate=\"48000\">"
                                      "<IRSamplePool number=\"2\">"
                                      "<AudioSampleData channel=\"0\" NumSamples=\"3\" Description=\"-\" OriginalFile=\"a.wav\"/>"
                                      "<AudioSampleData channel=\"1\" NumSamples=\"3\" Description=\"-\" OriginalFile=\"a.wav\"/>"
                                      "</IRSamplePool></VyrImpulseFile>";

    juce::String withCrypted (const juce::String& rootElement, const juce::String& value)
    {
        return rootElement.replaceFirstOccurrenceOf ("samplerate", "crypted=\"" + value + "\" samplerate");
    }

    juce::String poolHeader (const juce::String& versionAttribute, const juce::String& number, juce::StringArray numSamples)
    {
        juce::String pool = "<IRSamplePool number=\"" + number + "\">";

        for (auto& n : numSamples)
            pool << "<AudioSampleData NumSamples=\"" << n << "\"/>";

        return "<VyrImpulseFile " + versionAttribute + " samplerate=\"44100\">" + pool + "</IRSamplePool></VyrImpulseFile>";
    }

    struct ImpulseReader : public ::testing::Test
    {
        juce::String load (const Bytes& bytes, const juce::String& name = "impulse.vyr")
        {
            auto path = bytes.writeTo (temp[name]).getFullPathName();
            loaded = impulse.load (path);
            return path;
        }

        std::vector<float> channel (int index)   { return channelOf (*impulse.getSamples(), index); }

        TempFolder temp;
        VYR_ImpulseFile impulse;
        bool loaded = false;
    };
}

TEST_F (ImpulseReader, BlockBodyGivesPictureSamplesAndEveryLogTextInOrder)
{
    Bytes bytes;
    bytes.string (codedOuterHeader (stereoHeader));
    auto picturePosition = bytes.data.getSize();
    bytes.block (Bytes().string ("PICTURE").string ("<pic/>"));
    auto firstAudioPosition = bytes.data.getSize();
    bytes.block (audioPayload ("0", "3", { 0.5f, -0.25f, 1.0f }));
    auto secondAudioPosition = bytes.data.getSize();
    bytes.block (audioPayload ("1", "3", { 0.125f, 2.0f, -1.0f }));

    auto path = load (bytes);

    ASSERT_TRUE (loaded) << impulse.getLog();
    EXPECT_EQ (impulse.getState(), VYR_ImpulseFile::stateLoadedFromFile);
    EXPECT_EQ (impulse.getPicture(), "<pic/>");
    EXPECT_EQ (impulse.getSamples()->sampleRate, 48000.0);
    EXPECT_EQ (channel (0), (std::vector<float> { 0.5f, -0.25f, 1.0f }));
    EXPECT_EQ (channel (1), (std::vector<float> { 0.125f, 2.0f, -1.0f }));
    EXPECT_EQ (impulse.getHeader().getStringAttribute ("filename"), path);
    EXPECT_EQ (impulse.getLastError(), juce::String());
    EXPECT_EQ (impulse.getLog(),
               "Read HeaderVersion > 2.0\n"
               "Position " + juce::String ((juce::int64) picturePosition) + "\nread BLOCK-tag\nRead Picture\n"
               "Position " + juce::String ((juce::int64) firstAudioPosition) + "\nread BLOCK-tag\nRead AudioData\nchannelstr =0\nfloatsizestr =3\n"
               "Position " + juce::String ((juce::int64) secondAudioPosition) + "\nread BLOCK-tag\nRead AudioData\nchannelstr =1\nfloatsizestr =3\n"
               "NumChannels 2\nNumSamples 3\n");
}

TEST_F (ImpulseReader, OnlyTheExactWordTrueMeansScrambledSamples)
{
    struct Case { const char* crypted; bool scrambled; };

    for (auto c : { Case { "true", true }, Case { "TRUE", false }, Case { "1", false }, Case { "yes", false } })
    {
        SCOPED_TRACE (c.crypted);
        auto bytes = Bytes().string (codedOuterHeader (withCrypted (stereoHeader, c.crypted)));
        bytes.block (audioPayload ("0", "3", { 0.5f, -0.25f, 1.0f }, c.scrambled));
        bytes.block (audioPayload ("1", "3", { 0.0f, 3.0f, -7.5f }, c.scrambled));

        load (bytes);

        ASSERT_TRUE (loaded) << impulse.getLog();
        EXPECT_EQ (impulse.isCrypted(), c.scrambled);
        EXPECT_EQ (channel (0), (std::vector<float> { 0.5f, -0.25f, 1.0f }));
        EXPECT_EQ (channel (1), (std::vector<float> { 0.0f, 3.0f, -7.5f }));
    }
}

TEST_F (ImpulseReader, CompatibilityBodySkipsStrangeStringsAndWidensToTheChannel)
{
    auto bytes = Bytes().string (documentText (poolHeader ({}, "2", { "3", "3" })));
    auto junkPosition = bytes.data.getSize();
    bytes.string ("junk");
    auto itemPosition = bytes.data.getSize();
    bytes.string ("audiodata").string ("1").string ("3").floats ({ 1.0f, 2.0f, 3.0f });

    load (bytes);

    ASSERT_TRUE (loaded) << impulse.getLog();
    EXPECT_EQ (channel (0), (std::vector<float> { 0.0f, 0.0f, 0.0f }));
    EXPECT_EQ (channel (1), (std::vector<float> { 1.0f, 2.0f, 3.0f }));
    EXPECT_EQ (impulse.getLog(),
               "Read HeaderKompatiblitaesmodus 2.0\n"
               "Position " + juce::String ((juce::int64) junkPosition) + "\n"
               "Position " + juce::String ((juce::int64) itemPosition) + "\nRead AudioData\n"
               "NumChannels 2\nNumSamples 3\n");
}

TEST_F (ImpulseReader, VersionSelectsTheBody)
{
    struct Case { const char* version; bool blockBody; };

    for (auto c : { Case { "", false }, Case { "version=\"2.0\"", false }, Case { "version=\"abc\"", false },
                    Case { "version=\"2.1\"", true }, Case { "version=\"3\"", true } })
    {
        SCOPED_TRACE (c.version);
        auto bytes = Bytes().string (codedOuterHeader (poolHeader (c.version, "1", { "2" })));
        bytes.block (audioPayload ("0", "2", { 4.0f, 5.0f }));

        load (bytes);

        EXPECT_EQ (impulse.getLog().contains ("Version > 2.0\n"), c.blockBody);
        EXPECT_EQ (impulse.getLog().contains ("Kompatiblitaesmodus 2.0\n"), ! c.blockBody);
    }
}

TEST_F (ImpulseReader, CompatibilityItemsThatFitNoBufferAreSkippedWithTheirWords)
{
    auto bytes = Bytes().string (documentText (poolHeader ("version=\"2.0\"", "2", { "2", "2" })));
    bytes.string ("AUDIODATA").string ("-1").string ("2").floats ({ 9.0f, 9.0f });
    bytes.string ("AUDIODATA").string ("2147483647").string ("1").floats ({ 9.0f });
    bytes.string ("AUDIODATA").string ("0").string ("99999999999");
    bytes.string ("AUDIODATA").string ("  1xyz").string ("-5");
    bytes.string ("AUDIODATA").string ("0").string ("2").floats ({ 1.0f, 2.0f });
    bytes.string ("AUDIODATA").string ("0").string ("1999999999").floats ({ 9.0f });   // eats the rest

    load (bytes);

    ASSERT_TRUE (loaded) << impulse.getLog();
    EXPECT_EQ (impulse.getSamples()->getNumChannels(), 2);
    EXPECT_EQ (channel (0), (std::vector<float> { 1.0f, 2.0f }));
    EXPECT_EQ (channel (1), (std::vector<float> { 0.0f, 0.0f }));
}

TEST_F (ImpulseReader, BlockRecordsThatFitNoStorageAreLeftOut)
{
    auto bytes = Bytes().string (codedOuterHeader (poolHeader ("version=\"2.1\"", "1", { "2" })));
    bytes.block (audioPayload ("2147483647", "1", { 9.0f }));
    bytes.block (audioPayload ("0", "2000000000", { 9.0f }));
    bytes.block (audioPayload ("0", "2", { 1.0f, 2.0f }));

    load (bytes);

    ASSERT_TRUE (loaded) << impulse.getLog();
    EXPECT_EQ (impulse.getSamples()->getNumChannels(), 1);
    EXPECT_EQ (channel (0), (std::vector<float> { 1.0f, 2.0f }));
}

TEST_F (ImpulseReader, EveryFailedLoadLeavesItsTextsAndStateThree)
{
    struct Case { const char* name; Bytes bytes; juce::String log; juce::String headerError = {}; };
    const juce::String blockTexts = "Read HeaderVersion > 2.0\nPosition ";

    const Case cases[] = {
        { "not XML", Bytes().string ("nonsense"), "Read HeaderParseError\n", "syntax error at line 1" },
        { "empty file", Bytes(), "Read HeaderParseError\n", "no element found at line 1" },
        { "refused outer header", Bytes().string (documentText ("<!DOCTYPE r [<!ENTITY a \"x\">]><r/>")), "Read HeaderParseError\n",
          "refused: a declaration in the document type at line 3" },
        { "broken coded header", Bytes().string (codedOuterHeader ("<VyrImpulseFile>\n<x></VyrImpulseFile>")), "Read HeaderParseError\n",
          "in the header coded in cfh_data: mismatched tag at line 4" },
        { "no pool", Bytes().string (documentText ("<VyrImpulseFile version=\"2.0\"/>")),
          "Read HeaderKompatiblitaesmodus 2.0\nNumChannels 1\nNumSamples 0\nkeinen IRSamplePool\n" },
        { "pool without number", Bytes().string (documentText ("<VyrImpulseFile><IRSamplePool/></VyrImpulseFile>")),
          "Read HeaderKompatiblitaesmodus 2.0\nNumChannels 1\nNumSamples 0\n" },
        { "channel count differs", Bytes().string (documentText (poolHeader ({}, "2", {}))),
          "Read HeaderKompatiblitaesmodus 2.0\nNumChannels 1\nNumSamples 0\nchannels in xml (2) != channels in blocks (1)\n" },
        { "two sample counts differ", Bytes().string (documentText (poolHeader ({}, "1", { "5", "0", "7" }))),
          "Read HeaderKompatiblitaesmodus 2.0\nNumChannels 1\nNumSamples 0\n"
          "samples in xml (5) != samples in blocks (0)\nsamples in xml (7) != samples in blocks (0)\n" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto path = load (c.bytes);

        EXPECT_FALSE (loaded);
        EXPECT_EQ (impulse.getState(), VYR_ImpulseFile::stateLoadFailed);
        EXPECT_EQ (impulse.getLog(), c.log);
        EXPECT_EQ (impulse.getLastError(), c.headerError.isEmpty() ? juce::String()
                                                                   : "Cannot read the header of " + path + ": " + c.headerError);
    }
}

TEST_F (ImpulseReader, UnreadableFilesLeaveHeaderSamplesAndPictureAsTheyWere)
{
    auto good = Bytes().string (codedOuterHeader (poolHeader ("version=\"2.1\"", "1", { "1" })));
    good.block (Bytes().string ("PICTURE").string ("kept"));
    good.block (audioPayload ("0", "1", { 0.75f }));
    load (good);
    ASSERT_TRUE (loaded) << impulse.getLog();
    auto* samplesBefore = impulse.getSamples();

    load (Bytes().string ("broken"), "broken.vyr");
    EXPECT_FALSE (loaded);
    EXPECT_EQ (impulse.getSamples(), samplesBefore);
    EXPECT_EQ (impulse.getPicture(), "kept");
    EXPECT_TRUE (impulse.getHeader().getStringAttribute ("filename").endsWith ("impulse.vyr"));

    // A name below a file is not there either, though its opening fails otherwise.
    for (auto& missing : { temp["missing.vyr"], temp["broken.vyr"].getChildFile ("missing.vyr") })
    {
        EXPECT_FALSE (impulse.load (missing.getFullPathName()));
        EXPECT_EQ (impulse.getLastError(), "File not found: " + missing.getFullPathName());
        EXPECT_EQ (impulse.getLog(), juce::String());
        EXPECT_EQ (impulse.getSamples(), samplesBefore);
    }

    // A FIFO with no writer would hold a plain open for good.
    auto folder = temp["folder.vyr"];
    folder.createDirectory();
    auto fifo = temp["fifo.vyr"];
    ASSERT_TRUE (TestSupport::makeFifo (fifo));

    for (auto& notAFile : { folder, fifo })
    {
        EXPECT_FALSE (impulse.load (notAFile.getFullPathName()));
        EXPECT_EQ (impulse.getLog(), "Input Stream konnte nicht erstellt werden\n");
        EXPECT_EQ (impulse.getLastError(), "Not a regular file: " + notAFile.getFullPathName());
        EXPECT_EQ (impulse.getSamples(), samplesBefore);
    }
}

TEST_F (ImpulseReader, BadRecordsEndTheBodyAndTheChecksDecide)
{
    struct Case { const char* name; Bytes tail; const char* logTail; };
    auto header = codedOuterHeader (poolHeader ("version=\"2.1\"", "1", { "1" }));
    auto record = audioPayload ("0", "1", { 0.5f });

    const Case cases[] = {
        { "other tag", Bytes().string ("CHUNK"), "unkown tag CHUNK\nCan't open Memoryblock\n" },
        { "size with a letter", Bytes().string ("BLOCK").string ("12a"), "read BLOCK-tag\nCan't open Memoryblock\n" },
        { "signed size", Bytes().string ("BLOCK").string ("-1"), "read BLOCK-tag\nCan't open Memoryblock\n" },
        { "size beyond int", Bytes().string ("BLOCK").string ("99999999999"), "read BLOCK-tag\nCan't open Memoryblock\n" },
        { "size beyond the file", Bytes().string ("BLOCK").string ("1000").string ("AUDIODATA"), "read BLOCK-tag\nCan't open Memoryblock\n" },
        { "empty size", Bytes().string ("Block").string (""), "read BLOCK-tag\nunknown Block \n" },
        { "unknown type", Bytes().block (Bytes().string ("SPECTRUM").string ("x")), "read BLOCK-tag\nunknown Block SPECTRUM\n" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto bytes = Bytes().string (header).block (record).raw (c.tail.data);

        load (bytes);

        EXPECT_TRUE (loaded) << "the channel before the damage is complete";
        EXPECT_TRUE (impulse.getLog().contains (juce::String ("Position ") + juce::String ((juce::int64) (bytes.data.getSize() - c.tail.data.getSize())) + "\n" + c.logTail))
            << impulse.getLog();
        EXPECT_EQ (channel (0), (std::vector<float> { 0.5f }));
    }
}

TEST_F (ImpulseReader, CutShortFileFailsInsteadOfReadingSilence)
{
    auto bytes = Bytes().string (codedOuterHeader (stereoHeader));
    bytes.block (audioPayload ("0", "3", { 0.5f, -0.25f, 1.0f }));
    bytes.block (audioPayload ("1", "3", { 0.125f, 2.0f, -1.0f }));
    bytes.data.setSize (bytes.data.getSize() - 5);

    load (bytes);

    EXPECT_FALSE (loaded);
    EXPECT_TRUE (impulse.getLog().contains ("channels in xml (2) != channels in blocks (1)\n")) << impulse.getLog();
}

TEST_F (ImpulseReader, BodyWithoutAudioLoadsOnlyAsOneEmptyChannel)
{
    load (Bytes().string (codedOuterHeader (poolHeader ("version=\"2.1\"", "1", { "0" }))));
    ASSERT_TRUE (loaded) << impulse.getLog();
    EXPECT_EQ (impulse.getSamples()->getNumChannels(), 1);
    EXPECT_EQ (impulse.getSamples()->getNumSamples(), 0);

    load (Bytes().string (codedOuterHeader (poolHeader ("version=\"2.1\"", "1", { "1" }))));
    EXPECT_FALSE (loaded);
}

TEST_F (ImpulseReader, SecondLoadReplacesLogAndFileName)
{
    auto first = Bytes().string (codedOuterHeader (poolHeader ("version=\"2.1\"", "1", { "0" })));
    auto second = Bytes().string (documentText (poolHeader ("version=\"2.0\"", "1", { "0" })));

    load (first, "first.VYR");
    ASSERT_TRUE (loaded) << "the extension is matched without regard to case";
    auto secondPath = load (second, "second.vyr");

    ASSERT_TRUE (loaded);
    EXPECT_EQ (impulse.getLog(), "Read HeaderKompatiblitaesmodus 2.0\nNumChannels 1\nNumSamples 0\n");
    EXPECT_EQ (impulse.getHeader().getStringAttribute ("filename"), secondPath);
}

//==============================================================================
namespace
{
    struct AudioRecord : public ::testing::Test
    {
        bool read (const Bytes& payload, bool crypted = false)
        {
            return impulse.readAudioDataBlock (&buffer, payload.data, crypted);
        }

        std::vector<float> channel (int index)
        {
            auto* data = buffer.getReadPointer (index);
            return { data, data + buffer.getNumSamples() };
        }

        VYR_ImpulseFile impulse;
        juce::AudioSampleBuffer buffer { 1, 0 };
    };
}

TEST_F (AudioRecord, ChannelTwoWidensAnEmptyBufferToThreeChannels)
{
    ASSERT_TRUE (read (audioPayload ("2", "2", { 1.0f, 2.0f })));

    EXPECT_EQ (buffer.getNumChannels(), 3);
    EXPECT_EQ (channel (0), (std::vector<float> { 0.0f, 0.0f }));
    EXPECT_EQ (channel (1), (std::vector<float> { 0.0f, 0.0f }));
    EXPECT_EQ (channel (2), (std::vector<float> { 1.0f, 2.0f }));
    EXPECT_EQ (impulse.getLog(), "channelstr =2\nfloatsizestr =2\n");
}

TEST_F (AudioRecord, CountZeroStillWidensAndAnEmptyChannelMeansZero)
{
    ASSERT_TRUE (read (audioPayload ("1", "0", {})));
    EXPECT_EQ (buffer.getNumChannels(), 2);

    ASSERT_TRUE (read (audioPayload ("", "1", { 6.0f })));
    EXPECT_EQ (channel (0), (std::vector<float> { 6.0f }));
}

TEST_F (AudioRecord, MissingWordsPadAsZeroWordsBeforeUnscrambling)
{
    ASSERT_TRUE (read (audioPayload ("0", "3", { 1.0f })));
    EXPECT_EQ (channel (0), (std::vector<float> { 1.0f, 0.0f, 0.0f }));

    auto cutWord = audioPayload ("0", "2", { 5.0f }, true);
    cutWord.data.append ("\x01\x02", 2);
    ASSERT_TRUE (read (cutWord, true));
    EXPECT_EQ (channel (0), (std::vector<float> { 5.0f, floatOf (0x6B21E94Du), 0.0f }));
}

TEST_F (AudioRecord, SecondRecordOverwritesOnlyItsOwnCount)
{
    ASSERT_TRUE (read (audioPayload ("0", "3", { 1.0f, 2.0f, 3.0f })));
    ASSERT_TRUE (read (audioPayload ("0", "1", { 9.0f })));

    EXPECT_EQ (channel (0), (std::vector<float> { 9.0f, 2.0f, 3.0f }));
}

TEST_F (AudioRecord, RefusedRecordsLeaveTheBufferAsItWas)
{
    struct Case { const char* name; Bytes payload; const char* log; };

    const Case cases[] = {
        { "other type", Bytes().string ("PICTURE").string ("0").string ("1"), "" },
        { "letter in count", audioPayload ("0", "3x", { 1.0f }), "channelstr =0\nfloatsizestr =3x\n" },
        { "sign in channel", audioPayload ("-1", "1", { 1.0f }), "channelstr =-1\nfloatsizestr =1\n" },
        { "count beyond int", audioPayload ("0", "4294967296", { 1.0f }), "channelstr =0\nfloatsizestr =4294967296\n" },
        { "channel at the top of int", audioPayload ("2147483647", "1", { 1.0f }), "channelstr =2147483647\nfloatsizestr =1\n" },
        { "count far beyond the payload", audioPayload ("0", "2000000000", { 1.0f }), "channelstr =0\nfloatsizestr =2000000000\n" },
        { "channels far beyond the payload", audioPayload ("100000000", "0", {}), "channelstr =100000000\nfloatsizestr =0\n" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VYR_ImpulseFile fresh;
        juce::AudioSampleBuffer twoSamples (1, 2);
        twoSamples.clear();

        EXPECT_FALSE (fresh.readAudioDataBlock (&twoSamples, c.payload.data, false));
        EXPECT_EQ (twoSamples.getNumChannels(), 1);
        EXPECT_EQ (twoSamples.getNumSamples(), 2);
        EXPECT_EQ (fresh.getLog(), c.log);
    }
}

TEST (ImpulseRecords, ReadBlockReturnsThePayloadOrNothing)
{
    VYR_ImpulseFile impulse;
    auto bytes = Bytes().block (Bytes().string ("PICTURE").string ("p")).string ("CHUNK");
    juce::MemoryInputStream stream (bytes.data, false);

    auto payload = impulse.readBlock (stream);
    ASSERT_NE (payload, nullptr);
    EXPECT_EQ (impulse.getBlockType (*payload), "PICTURE");
    EXPECT_EQ (impulse.readPictureBlock (*payload), "p");

    EXPECT_EQ (impulse.readBlock (stream), nullptr);
    EXPECT_EQ (impulse.getLog(), "read BLOCK-tag\nunkown tag CHUNK\n");
    EXPECT_EQ (impulse.getBlockType ({}), juce::String());
    EXPECT_EQ (impulse.readPictureBlock (Bytes().string ("AUDIODATA").string ("p").data), juce::String());
}

TEST (ImpulseRecords, BoolAttributesAreExactWordsOrTheDefault)
{
    VYR_ImpulseFile impulse;
    impulse.getHeader().setAttribute ("yes", "true");
    impulse.getHeader().setAttribute ("no", "false");
    impulse.getHeader().setAttribute ("odd", "True");

    EXPECT_TRUE (impulse.getBoolAttribute ("yes", false));
    EXPECT_FALSE (impulse.getBoolAttribute ("no", true));
    EXPECT_TRUE (impulse.getBoolAttribute ("odd", true));
    EXPECT_FALSE (impulse.getBoolAttribute ("missing", false));
}

//==============================================================================
namespace
{
    struct StoredRecord
    {
        int channel, count, storedWords;
    };

    /** An "AUDIODATA" payload stating `count` samples and holding `storedWords` random words. */
    Bytes randomAudioPayload (const StoredRecord& record, juce::Random& random)
    {
        juce::MemoryBlock words ((size_t) record.storedWords * sizeof (float));

        for (int i = 0; i < record.storedWords; ++i)
            static_cast<float*> (words.getData())[i] = random.nextFloat() * 2.0f - 1.0f;

        return Bytes().string ("AUDIODATA").string (juce::String (record.channel))
                      .string (juce::String (record.count)).raw (words);
    }

    bool sameSamples (const juce::AudioSampleBuffer& a, const juce::AudioSampleBuffer& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;

        for (int c = 0; c < a.getNumChannels(); ++c)
            if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), (size_t) a.getNumSamples() * sizeof (float)) != 0)
                return false;

        return true;
    }
}

TEST_F (ImpulseReader, SamplesAreThoseOfTheRecordsReadOneByOneWhateverTheHeaderStates)
{
    struct Case { const char* name; juce::String pool; std::vector<StoredRecord> records; bool loads; };

    auto pool = [] (int numChannels, int numSamples)
    {
        return "<IRSamplePool number=\"" + juce::String (numChannels) + "\">"
             + juce::String::repeatedString ("<AudioSampleData NumSamples=\"" + juce::String (numSamples) + "\"/>", numChannels)
             + "</IRSamplePool>";
    };

    // Long records cross the reader's window and its decoding pieces. Samples that
    // no record stores are 0.0, or the sample of a missing word where a record runs
    // past its payload; the format allows both, whatever the file's size.
    const Case cases[] = {
        { "header agrees", pool (2, 70001), { { 0, 70001, 70001 }, { 1, 70001, 70001 } }, true },
        { "header states more", "<IRSamplePool number=\"4\"><AudioSampleData NumSamples=\"90000\"/></IRSamplePool>",
          { { 0, 5000, 5000 }, { 1, 4999, 4999 } }, false },
        { "header states less", "<IRSamplePool number=\"1\"><AudioSampleData NumSamples=\"10\"/></IRSamplePool>",
          { { 2, 5000, 5000 }, { 0, 7, 7 }, { 3, 6000, 6000 } }, false },
        { "overwrites and short records", "<IRSamplePool number=\"2\"><AudioSampleData NumSamples=\"6000\"/></IRSamplePool>",
          { { 1, 5000, 5000 }, { 0, 300, 300 }, { 1, 100, 100 }, { 0, 6000, 10 } }, true },
        { "short record over a long one", pool (1, 100), { { 0, 100, 100 }, { 0, 50, 10 }, { 0, 20, 20 } }, true },
        { "no pool", "", { { 1, 3000, 3000 } }, false },
        { "pool beyond any storage", "<IRSamplePool number=\"2000000000\"><AudioSampleData NumSamples=\"2000000000\"/></IRSamplePool>",
          { { 0, 64, 64 } }, false },
        { "only channel 3 of 4", pool (4, 1000000), { { 3, 1000000, 1000000 } }, true },
        { "count far past its payload", pool (1, 1000000), { { 0, 1000000, 1 } }, true },
        { "growing counts", pool (1, 4000), { { 0, 1000, 3 }, { 0, 2000, 1500 }, { 0, 3000, 0 }, { 0, 4000, 2 } }, true },
    };

    for (auto& c : cases)
    {
        for (bool scrambled : { false, true })
        {
            SCOPED_TRACE (juce::String (c.name) + (scrambled ? ", scrambled" : ", plain"));
            juce::Random random (42);
            VYR_ImpulseFile recordByRecord;
            juce::AudioSampleBuffer expected (1, 0);
            auto header = juce::String ("<VyrImpulseFile version=\"2.1\"") + (scrambled ? " crypted=\"true\"" : "")
                        + ">" + c.pool + "</VyrImpulseFile>";
            auto bytes = Bytes().string (codedOuterHeader (header));

            for (auto& record : c.records)
            {
                auto payload = randomAudioPayload (record, random);
                bytes.block (payload);
                ASSERT_TRUE (recordByRecord.readAudioDataBlock (&expected, payload.data, scrambled));
            }

            load (bytes);

            EXPECT_EQ (loaded, c.loads) << impulse.getLog();
            EXPECT_TRUE (sameSamples (*impulse.getSamples(), expected));
        }
    }
}

// A version 2.0 body of zeros holds an empty string at every byte, each once a log
// line of its own: 100 MB took 2.2 GB. Past a few hundred lines of one kind, the
// log only counts them. The file is sparse, made by truncate: 16 MiB on no disk.
TEST_F (ImpulseReader, ZeroBodyKeepsItsFirstLinesAndCountsTheRest)
{
    auto header = Bytes().string (documentText (poolHeader ("version=\"2.0\"", "1", { "0" })));
    auto file = header.writeTo (temp["zeros.vyr"]);
    constexpr juce::int64 fileBytes = 16 << 20;
    ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), (off_t) fileBytes), 0);

    PeakMemoryGrowth growth;
    ASSERT_TRUE (impulse.load (file.getFullPathName())) << impulse.getLastError();

    const auto bodyStart = (juce::int64) header.data.getSize();
    const auto numPositions = fileBytes - bodyStart;
    juce::String expected ("Read HeaderKompatiblitaesmodus 2.0\n");

    for (juce::int64 i = 0; i < ImpulseLog::maxLinesPerKind; ++i)
        expected << "Position " << bodyStart + i << "\n";

    expected << "NumChannels 1\nNumSamples 0\n"
             << "(" << numPositions - ImpulseLog::maxLinesPerKind << " more lines beginning \"Position \" left out)\n";

    EXPECT_EQ (impulse.getLog(), expected);
    EXPECT_LT (growth.get(), fileBytes / 4);
}

TEST (ImpulseLogBound, EachKindKeepsItsOwnFirstLinesWhateverTheLinesCarry)
{
    ImpulseLog log;
    constexpr int numLines = (int) ImpulseLog::maxLinesPerKind + 3;

    for (int i = 0; i < numLines; ++i)
        log << "unknown Block " << juce::String (i) + "\nfrom the file\n" << "Position " << i << "\n";

    auto lines = juce::StringArray::fromLines (log.toString());
    lines.removeEmptyStrings();

    EXPECT_EQ (lines.size(), 3 * ImpulseLog::maxLinesPerKind + 2);
    EXPECT_EQ (lines[lines.size() - 3], "Position 255");
    EXPECT_EQ (lines[lines.size() - 2], "(3 more lines beginning \"unknown Block \" left out)");
    EXPECT_EQ (lines[lines.size() - 1], "(3 more lines beginning \"Position \" left out)");
}

TEST_F (ImpulseReader, ChannelsWithoutRecordsAndRecordsPastTheirPayloadReadAsTheFormatSays)
{
    auto header = "<VyrImpulseFile version=\"2.1\"><IRSamplePool number=\"4\">"
                + juce::String::repeatedString ("<AudioSampleData NumSamples=\"1000000\"/>", 4)
                + "</IRSamplePool></VyrImpulseFile>";
    auto bytes = Bytes().string (codedOuterHeader (header));
    bytes.block (audioPayload ("3", "1000000", { 0.5f, -0.25f }));

    load (bytes);

    ASSERT_TRUE (loaded) << impulse.getLog();
    ASSERT_EQ (impulse.getSamples()->getNumSamples(), 1000000);

    std::vector<float> silence (1000000, 0.0f), padded (silence);
    padded[0] = 0.5f;
    padded[1] = -0.25f;

    for (int c = 0; c < 3; ++c)
        EXPECT_EQ (channel (c), silence) << "channel " << c;

    EXPECT_EQ (channel (3), padded);
}
