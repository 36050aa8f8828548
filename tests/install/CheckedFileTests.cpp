/*
 * Tests CheckedFileWriter::write, which replaces a file's whole contents with a given number of
 * bytes. It reports written, cannotOpen when the folder is missing or unwritable, or cannotWrite
 * when the disk runs out. Sizes straddle the writer's bufferSize, and a negative size gives an
 * empty file. A second group tests CheckedFileCopy::copy replacing an older, longer copy and
 * failing on a full disk or a missing source.
 */
#include "TestSupport.h"
#include "CheckedFileCopy.h"
#include "CheckedFileWriter.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using Outcome = CheckedFileWriter::Outcome;

namespace
{
    Outcome writeBlock (const juce::File& target, const juce::MemoryBlock& block)
    {
        // The block's size is narrowed to int, the type write takes.
        return CheckedFileWriter::write (target, static_cast<const char*> (block.getData()), (int) block.getSize());
    }
}

class CheckedFileWriterSizes : public ::testing::TestWithParam<size_t> {};

TEST_P (CheckedFileWriterSizes, GivenAnyFile_WhenWritten_ThenItHoldsExactlyTheBytes)
{
    TempFolder temp;
    const auto target = temp["out.bin"];
    // Any tail of the old 70000 bytes left past the new length would show up in the read-back.
    ASSERT_TRUE (target.replaceWithData (makePattern (70000).getData(), 70000));   // longer than any case

    const auto bytes = makePattern (GetParam());

    EXPECT_EQ (writeBlock (target, bytes), Outcome::written);
    EXPECT_EQ (readFile (target), bytes);
}

INSTANTIATE_TEST_SUITE_P (AroundTheStreamBuffer, CheckedFileWriterSizes,
                          ::testing::Values<size_t> (0, 1, CheckedFileWriter::bufferSize - 1,
                                                     CheckedFileWriter::bufferSize, 65537));

TEST (CheckedFileWriter, GivenANegativeSize_ThenTheFileIsEmpty)
{
    TempFolder temp;
    // A negative size writes nothing and still counts as written.
    EXPECT_EQ (CheckedFileWriter::write (temp["empty"], "x", -5), Outcome::written);
    EXPECT_EQ (temp["empty"].getSize(), 0);
}

TEST (CheckedFileWriter, GivenAMissingFolder_ThenTheFileCannotBeOpened)
{
    TempFolder temp;
    EXPECT_EQ (writeBlock (temp["missing/out.bin"], makePattern (10)), Outcome::cannotOpen);
}

TEST (CheckedFileWriter, GivenAFolderThatTheUserMayNotWrite_ThenTheFileCannotBeOpened)
{
    TempFolder temp;
    // The temp folder was made before the switch, so user nobody is writing into a folder it did
    // not create.
    ScopedNobody nobody;
    ASSERT_TRUE (nobody.isActive());

    EXPECT_EQ (writeBlock (temp["out.bin"], makePattern (10)), Outcome::cannotOpen);
}

class CheckedFileWriterFullDisk : public ::testing::TestWithParam<size_t> {};

TEST_P (CheckedFileWriterFullDisk, GivenTooLittleSpace_ThenTheWriteFails)
{
    TempFolder temp;
    ScopedTmpfs disk (temp["disk"], 64);
    ASSERT_TRUE (disk.isMounted());

    // Writes of 1 and 1000 bytes would fit on the empty disk, so it is filled first; 100000 bytes
    // exceed 64 KiB on their own.
    if (GetParam() < 4096)
        disk.fill();

    EXPECT_EQ (writeBlock (temp["disk/out.bin"], makePattern (GetParam())), Outcome::cannotWrite);
}

// Small writes only meet the full disk at the final flush; large ones in the middle.
INSTANTIATE_TEST_SUITE_P (SmallAndLarge, CheckedFileWriterFullDisk,
                          ::testing::Values<size_t> (1, 1000, 100000));

TEST (CheckedFileCopy, GivenAFile_ThenTheTargetIsAByteForByteCopyReplacingAnOlderOne)
{
    TempFolder temp;
    const auto bytes = makePattern (50000);
    ASSERT_TRUE (temp["source"].replaceWithData (bytes.getData(), bytes.getSize()));
    // "old" × 30000 is 90000 bytes, longer than the 50000-byte source, so the copy must drop the
    // old tail.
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
    // A failed copy does not create the target.
    EXPECT_FALSE (temp["copy"].exists());
}
