// The work of a load grows linearly with the file, counted in instructions by
// Valgrind's callgrind (only inside VYR_ImpulseFile::load), not timed. A crash can
// leave a long zeroed tail, where the compatibility body finds a string at every
// byte, and a body can hold thousands of tiny records: each adds a few log lines,
// which once made the log, and with it the load, grow with the square of the file.
// Records whose counts grow once reallocated the samples at each record, and records
// that state more samples than they store once padded them at each record. Long
// texts that are no UTF-8, or hold characters that XML cannot, were once built one
// character at a time onto a string that measured itself at each.
#include "ImpulseTestSupport.h"

using namespace ImpulseTestSupport;

namespace
{
    const juce::String header = "<VyrImpulseFile version=\"2.0\" samplerate=\"48000\">"
                                "<IRSamplePool number=\"1\"><AudioSampleData NumSamples=\"1\"/></IRSamplePool>"
                                "</VyrImpulseFile>";

    Bytes zeroTailFile (int tailBytes)
    {
        auto bytes = Bytes().string (documentText (header));
        bytes.string ("AUDIODATA").string ("0").string ("1").floats ({ 0.5f });
        juce::MemoryBlock zeros ((size_t) tailBytes, true);
        return bytes.raw (zeros);
    }

    Bytes tinyBlocksFile (int numBlocks)
    {
        auto bytes = Bytes().string (codedOuterHeader (header.replace ("2.0", "2.1")));

        for (int i = 0; i < numBlocks; ++i)
            bytes.block (audioPayload ("0", "1", { (float) i }));

        return bytes;
    }

    Bytes recordsFile (int numRecords, int (*countOf) (int record))
    {
        auto bytes = Bytes().string (codedOuterHeader (header.replace ("2.0", "2.1")));

        for (int i = 0; i < numRecords; ++i)
            bytes.block (audioPayload ("0", juce::String (countOf (i)), { (float) i }));

        return bytes;
    }

    Bytes growingCountsFile (int numRecords)   { return recordsFile (numRecords, [] (int i) { return 16 * (i + 1); }); }
    Bytes largeCountsFile (int numRecords)     { return recordsFile (numRecords, [] (int) { return 1000000; }); }

    /** A picture whose text is no UTF-8, so that it reads byte by byte as Latin-1. */
    Bytes latin1PictureFile (int textBytes)
    {
        juce::MemoryBlock text ((size_t) textBytes);
        text.fillWith (0xe9);
        auto bytes = Bytes().string (codedOuterHeader (header.replace ("2.0", "2.1")));
        return bytes.block (Bytes().string ("PICTURE").raw (text).raw (juce::MemoryBlock (1, true)));
    }

    /** A header whose attribute holds characters that XML cannot hold, each rewritten
        before parsing and restored after it. */
    Bytes escapedHeaderFile (int numCharacters)
    {
        auto escaped = header.replace ("<IRSamplePool", "<IRSamplePool x=\"" + juce::String::repeatedString ("&#1;a", numCharacters) + "\"");
        return Bytes().string (documentText (escaped));
    }

    /** Instructions executed inside VYR_ImpulseFile::load for the file, or -1 when
        they could not be counted. */
    juce::int64 instructionsToLoad (const juce::File& file)
    {
        auto counts = file.getSiblingFile (file.getFileName() + ".callgrind");
        juce::ChildProcess valgrind;
        juce::StringArray command { "valgrind", "--tool=callgrind", "--toggle-collect=VYR_ImpulseFile::load(*",
                                    "--callgrind-out-file=" + counts.getFullPathName(), VYR_LOAD_PROBE,
                                    file.getFullPathName() };

        // A linear load takes a second or two under Valgrind; a quadratic one takes
        // many minutes, and fails here rather than stalling the suite.
        constexpr int backstopMs = 30000;

        if (! valgrind.start (command, 0) || ! valgrind.waitForProcessToFinish (backstopMs)
             || valgrind.getExitCode() != 0)
        {
            valgrind.kill();
            return -1;
        }

        juce::StringArray lines;
        counts.readLines (lines);

        for (auto& line : lines)
            if (line.startsWith ("summary:") || line.startsWith ("totals:"))
                return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();

        return -1;
    }

    struct LinearWork : public ::testing::TestWithParam<std::tuple<const char*, Bytes (*) (int), int, const char*>>
    {
        TempFolder temp;
    };

    std::string caseName (const ::testing::TestParamInfo<LinearWork::ParamType>& param)
    {
        return std::get<3> (param.param);
    }
}

TEST_P (LinearWork, LoadWorkPerByteStaysBoundedAndDoublingTheFileDoublesIt)
{
    auto [name, makeFile, size, id] = GetParam();
    SCOPED_TRACE (name);
    auto half = makeFile (size / 2).writeTo (temp[juce::String (name) + "-half.vyr"]);
    auto whole = makeFile (size).writeTo (temp[juce::String (name) + ".vyr"]);

    auto halfWork = instructionsToLoad (half);
    ASSERT_GT (halfWork, 0) << "callgrind could not count the load, or it ran past the backstop";

    auto wholeWork = instructionsToLoad (whole);
    ASSERT_GT (wholeWork, 0) << "callgrind could not count the load, or it ran past the backstop";

    // A linear load spends a few hundred instructions per byte here; a quadratic one
    // spends that many times the file's size, and doubles its work per byte with it.
    constexpr juce::int64 maxInstructionsPerByte = 4000;
    EXPECT_LT (wholeWork, maxInstructionsPerByte * whole.getSize());
    EXPECT_LT ((double) wholeWork / (double) halfWork, 2.5);
}

INSTANTIATE_TEST_SUITE_P (DamagedAndFragmentedBodies, LinearWork,
    ::testing::Values (std::make_tuple ("zeroed 100 KB tail of a version 2.0 file", &zeroTailFile, 100000, "ZeroedTail100KB"),
                       std::make_tuple ("20,000 tiny blocks", &tinyBlocksFile, 20000, "TinyBlocks20000"),
                       std::make_tuple ("20,000 records with growing counts", &growingCountsFile, 20000, "GrowingCounts20000"),
                       std::make_tuple ("20,000 records of 1,000,000 samples storing one", &largeCountsFile, 20000, "LargeCounts20000"),
                       std::make_tuple ("a 200 KB picture text that is no UTF-8", &latin1PictureFile, 200000, "Latin1Picture200KB"),
                       std::make_tuple ("100,000 characters that XML cannot hold in the header", &escapedHeaderFile, 100000, "EscapedHeader100000")),
    caseName);
