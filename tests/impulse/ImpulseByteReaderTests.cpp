#include "ImpulseTestSupport.h"
#include "VYR_ImpulseByteReader.h"

using namespace ImpulseTestSupport;

namespace
{
    /** Strings of many lengths, so that they start and end on every side of the
        reader's window and of its growth while it looks for a 0 byte. */
    std::vector<juce::String> stringsOfManyLengths()
    {
        std::vector<juce::String> strings;
        juce::Random random (7);

        for (int length : { 0, 1, 255, 256, 257, 4095, 4096, 4097, 10000, 70000, 3 })
        {
            juce::String text;

            for (int i = 0; i < length; ++i)
                text << (juce::juce_wchar) ('a' + random.nextInt (26));

            strings.push_back (text);
        }

        return strings;
    }
}

TEST (ImpulseByteReader, StringsAndBytesReadTheSameFromAStreamAsFromMemory)
{
    auto strings = stringsOfManyLengths();
    Bytes bytes;

    for (auto& text : strings)
        bytes.string (text);

    bytes.raw ("tail without a zero byte");
    juce::MemoryInputStream stream (bytes.data, false);

    ImpulseByteReader fromStream (stream, stream.getTotalLength());
    ImpulseByteReader fromMemory (bytes.data.getData(), bytes.data.getSize());

    for (auto* reader : { &fromStream, &fromMemory })
    {
        for (auto& text : strings)
            EXPECT_EQ (reader->readString (std::numeric_limits<juce::int64>::max()), text);

        char tail[64] {};
        EXPECT_EQ (reader->read (tail, sizeof (tail)), 24);
        EXPECT_STREQ (tail, "tail without a zero byte");
        EXPECT_TRUE (reader->isExhausted());
        EXPECT_EQ (reader->readString (std::numeric_limits<juce::int64>::max()), juce::String());
    }
}

TEST (ImpulseByteReader, AFileThatTurnsOutShorterEndsWhereItsBytesEnd)
{
    // As when the file is cut short by another program during the load.
    auto bytes = Bytes().string ("BLOCK").raw (juce::String::repeatedString ("x", 5000));
    juce::MemoryInputStream stream (bytes.data, false);
    ImpulseByteReader reader (stream, (juce::int64) bytes.data.getSize() + 100000);

    EXPECT_EQ (reader.readString (16), "BLOCK");
    EXPECT_EQ (reader.readString (std::numeric_limits<juce::int64>::max()).length(), 5000);
    EXPECT_TRUE (reader.isExhausted());

    std::vector<char> rest (100000);
    EXPECT_EQ (reader.read (rest.data(), (juce::int64) rest.size()), 0);
}

TEST (ImpulseByteReader, StringsStopAtTheirLimitAndPositionsStayInTheData)
{
    auto bytes = Bytes().string ("AUDIODATA").string ("12");
    ImpulseByteReader reader (bytes.data.getData(), bytes.data.getSize());

    EXPECT_EQ (reader.readString (5), "AUDIO");
    EXPECT_EQ (reader.getPosition(), 5);
    EXPECT_EQ (reader.readString (0), juce::String());
    EXPECT_EQ (reader.readString (-3), juce::String());
    EXPECT_EQ (reader.getPosition(), 5);

    reader.setPosition (1000);
    EXPECT_EQ (reader.getPosition(), (juce::int64) bytes.data.getSize());
    reader.setPosition (-1);
    EXPECT_EQ (reader.getPosition(), 0);
}
