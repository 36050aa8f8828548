/*
 * Tests CheckedFileCopy::copy and the Outcome it returns: copied for an exact copy,
 * cannotWriteCopy when the copy cannot be written or its name is taken, and cannotReadSource for a
 * source that is missing or is not a regular file. In each failure, no copy is left and the source
 * stays as it was.
 */
#include "CheckedFileCopy.h"
#include "TestSupport.h"

using namespace TestSupport;
using Outcome = CheckedFileCopy::Outcome;

TEST (CheckedFileCopy, GivenAFile_ThenTheCopyIsByteForByteTheSame)
{
    TempFolder temp;
    const auto bytes = makePattern (200000);    // several chunks
    ASSERT_TRUE (temp["source"].replaceWithData (bytes.getData(), bytes.getSize()));

    EXPECT_EQ (CheckedFileCopy::copy (temp["source"], temp["copy"]), Outcome::copied);
    EXPECT_EQ (readFile (temp["copy"]), bytes);
    EXPECT_EQ (readFile (temp["source"]), bytes);
}

TEST (CheckedFileCopy, GivenAFullDisk_ThenTheCopyFailsLeavingNoPartOfItAndTheSourceStays)
{
    TempFolder temp;
    // The 64 KiB disk already holds the 40000-byte source, so at most 25536 bytes remain for the
    // copy.
    ScopedTmpfs disk (temp["disk"], 64);
    ASSERT_TRUE (disk.isMounted());
    const auto bytes = makePattern (40000);
    ASSERT_TRUE (temp["disk/source"].replaceWithData (bytes.getData(), bytes.getSize()));

    EXPECT_EQ (CheckedFileCopy::copy (temp["disk/source"], temp["disk/copy"]), Outcome::cannotWriteCopy);
    EXPECT_EQ (readFile (temp["disk/source"]), bytes);
    EXPECT_FALSE (temp["disk/copy"].exists());
}

TEST (CheckedFileCopy, GivenATakenCopyName_ThenNothingIsWrittenIntoItNorThroughIt)
{
    TempFolder temp;
    ASSERT_TRUE (temp["source"].replaceWithText ("source"));
    ASSERT_TRUE (temp["older"].replaceWithText ("older"));
    ASSERT_TRUE (makeLink (temp["dangling"], temp["nowhere"]));

    EXPECT_EQ (CheckedFileCopy::copy (temp["source"], temp["older"]), Outcome::cannotWriteCopy);
    // A dangling link is a taken name too, and copying through it would have created "nowhere".
    EXPECT_EQ (CheckedFileCopy::copy (temp["source"], temp["dangling"]), Outcome::cannotWriteCopy);
    EXPECT_EQ (temp["older"].loadFileAsString(), "older");
    EXPECT_FALSE (temp["nowhere"].exists());
}

// A FIFO would block the copy and a device would feed it without end: neither is opened.
class CheckedFileCopyOddSource : public ::testing::TestWithParam<const char*> {};

TEST_P (CheckedFileCopyOddSource, GivenASourceThatIsNoRegularFile_ThenItIsNotRead)
{
    TempFolder temp;
    ASSERT_TRUE (makeFifo (temp["fifo"]));
    // A link to /dev/zero makes the "device" case; it would feed bytes without end.
    ASSERT_TRUE (makeLink (temp["device"], juce::File ("/dev/zero")));
    ASSERT_TRUE (temp["folder"].createDirectory());

    EXPECT_EQ (CheckedFileCopy::copy (temp[GetParam()], temp["copy"]), Outcome::cannotReadSource);
    EXPECT_FALSE (temp["copy"].exists());
}

// "missing" is never created, so it covers a source that does not exist.
INSTANTIATE_TEST_SUITE_P (Kinds, CheckedFileCopyOddSource, ::testing::Values ("missing", "fifo", "device", "folder"));
