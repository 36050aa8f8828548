#include "CheckedFileCopy.h"
#include "TestSupport.h"

using namespace TestSupport;

TEST (CheckedFileCopy, GivenAFile_ThenTheTargetIsAByteForByteCopyReplacingAnOlderOne)
{
    TempFolder temp;
    const auto bytes = makePattern (50000);
    ASSERT_TRUE (temp["source"].replaceWithData (bytes.getData(), bytes.getSize()));
    ASSERT_TRUE (temp["copy"].replaceWithText (juce::String::repeatedString ("old", 30000)));

    EXPECT_TRUE (CheckedFileCopy::copy (temp["source"], temp["copy"]));
    EXPECT_EQ (readFile (temp["copy"]), bytes);
    EXPECT_EQ (readFile (temp["source"]), bytes);
}

TEST (CheckedFileCopy, GivenAFullDisk_ThenTheCopyFailsAndTheSourceStays)
{
    TempFolder temp;
    ScopedTmpfs disk (temp["disk"], 64);
    ASSERT_TRUE (disk.isMounted());
    const auto bytes = makePattern (40000);
    ASSERT_TRUE (temp["disk/source"].replaceWithData (bytes.getData(), bytes.getSize()));

    EXPECT_FALSE (CheckedFileCopy::copy (temp["disk/source"], temp["disk/copy"]));
    EXPECT_EQ (readFile (temp["disk/source"]), bytes);
}

TEST (CheckedFileCopy, GivenNoSource_ThenNothingIsCopied)
{
    TempFolder temp;
    EXPECT_FALSE (CheckedFileCopy::copy (temp["missing"], temp["copy"]));
    EXPECT_FALSE (temp["copy"].exists());
}
