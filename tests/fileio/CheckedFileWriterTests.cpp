/*
 * Checks CheckedFileWriter. write() creates a new file from a buffer or from a content callback
 * and returns an Outcome, and writeThenRename writes a side file and then renames it over the
 * target. Temporary folders, a small tmpfs disk that can run out of space and a ScopedNobody
 * without write permission produce each failure. Failure texts name the path and add the system's
 * reason in parentheses when there is one.
 */
#include "CheckedFileWriter.h"
#include "TestSupport.h"

using namespace TestSupport;
using Outcome = CheckedFileWriter::Outcome;

namespace
{
    Outcome writeBlock (const juce::File& target, const juce::MemoryBlock& block)
    {
        // Turns a MemoryBlock into the pointer and int size that write() takes.
        return CheckedFileWriter::write (target, static_cast<const char*> (block.getData()), (int) block.getSize());
    }
}

class CheckedFileWriterSizes : public ::testing::TestWithParam<size_t> {};

TEST_P (CheckedFileWriterSizes, GivenANewFile_WhenWritten_ThenItHoldsExactlyTheBytes)
{
    TempFolder temp;
    const auto target = temp["out.bin"];
    const auto bytes = makePattern (GetParam());

    EXPECT_EQ (writeBlock (target, bytes), Outcome::written);
    EXPECT_EQ (target.getSize(), (juce::int64) bytes.getSize());

    // (MemoryBlock compares two empty blocks with memcmp on null pointers.)
    if (! bytes.isEmpty())
    {
        EXPECT_EQ (readFile (target), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P (AroundTheStreamBuffer, CheckedFileWriterSizes,
                          ::testing::Values<size_t> (0, 1, CheckedFileWriter::bufferSize - 1,
                                                     CheckedFileWriter::bufferSize, 65537));

TEST (CheckedFileWriter, GivenANegativeSize_ThenTheFileIsEmpty)
{
    TempFolder temp;
    // A negative size writes nothing and still counts as written, which leaves an empty file.
    EXPECT_EQ (CheckedFileWriter::write (temp["empty"], "x", -5), Outcome::written);
    EXPECT_EQ (temp["empty"].getSize(), 0);
}

TEST (CheckedFileWriter, GivenAMissingFolder_ThenTheFileCannotBeOpened)
{
    TempFolder temp;
    const auto file = temp["missing/out.bin"];
    EXPECT_EQ (writeBlock (file, makePattern (10)), Outcome::cannotOpen);

    juce::String failure;
    // The callback overload fails the same way, and the reason comes from the system's error.
    EXPECT_EQ (CheckedFileWriter::write (file, [] (juce::OutputStream&) { return true; }, 16, &failure), Outcome::cannotOpen);
    EXPECT_EQ (failure, "Cannot create " + file.getFullPathName() + " (No such file or directory)");
}

TEST (CheckedFileWriter, GivenAFolderThatTheUserMayNotWrite_ThenTheFileCannotBeOpened)
{
    TempFolder temp;
    ScopedNobody nobody;
    // Asserted so that the test stops instead of passing by accident when it cannot switch to a
    // user without write permission.
    ASSERT_TRUE (nobody.isActive());

    EXPECT_EQ (writeBlock (temp["out.bin"], makePattern (10)), Outcome::cannotOpen);
}

// Whatever holds the name, the writer neither writes into it nor through it.
class CheckedFileWriterTakenName : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        // Sets up one entry of each kind under a name that the writer is then asked to create. The
        // dangling link points at "nowhere", which must not come into being through it.
        ASSERT_TRUE (elsewhere.replaceWithText ("not to be touched"));
        ASSERT_TRUE (temp["folder"].createDirectory());
        ASSERT_TRUE (makeLink (temp["link to a file"], elsewhere));
        ASSERT_TRUE (makeLink (temp["dangling link"], temp["nowhere"]));
        ASSERT_TRUE (temp["file"].replaceWithText ("older"));
    }

    TempFolder temp;
    juce::File elsewhere = temp["elsewhere"];
};

TEST_P (CheckedFileWriterTakenName, GivenATakenName_ThenNothingIsCreatedNorWrittenThrough)
{
    const auto target = temp[GetParam()];

    EXPECT_EQ (writeBlock (target, makePattern (10)), Outcome::cannotOpen);

    EXPECT_EQ (elsewhere.loadFileAsString(), "not to be touched");
    EXPECT_FALSE (temp["nowhere"].exists());
    // Whatever held the name is still there afterwards.
    EXPECT_TRUE (target.exists() || target.isSymbolicLink());
    EXPECT_EQ (temp["file"].loadFileAsString(), "older");
}

INSTANTIATE_TEST_SUITE_P (Kinds, CheckedFileWriterTakenName,
                          ::testing::Values ("file", "folder", "link to a file", "dangling link"));

class CheckedFileWriterFullDisk : public ::testing::TestWithParam<size_t> {};

TEST_P (CheckedFileWriterFullDisk, GivenTooLittleSpace_ThenTheWriteFails)
{
    TempFolder temp;
    ScopedTmpfs disk (temp["disk"], 64);
    ASSERT_TRUE (disk.isMounted());

    // The disk is filled first for the small sizes, so that even those run out of space.
    if (GetParam() < 4096)
        disk.fill();

    EXPECT_EQ (writeBlock (temp["disk/out.bin"], makePattern (GetParam())), Outcome::cannotWrite);
    EXPECT_FALSE (temp["disk/out.bin"].exists());      // no partial file
}

// Small writes only meet the full disk at the final flush; large ones in the middle.
INSTANTIATE_TEST_SUITE_P (SmallAndLarge, CheckedFileWriterFullDisk,
                          ::testing::Values<size_t> (1, 1000, 100000));

namespace
{
    CheckedFileWriter::Content contentOf (const juce::MemoryBlock& block)
    {
        // The block is captured by value, so the callback still holds the bytes after the argument
        // is gone.
        return [block] (juce::OutputStream& out) { return out.write (block.getData(), block.getSize()); };
    }
}

class CheckedFileWriterRename : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (disk.isMounted());
        // The target starts with older bytes, so a failed write can be told apart by finding them
        // unchanged.
        ASSERT_TRUE (target.replaceWithData (older.getData(), older.getSize()));
    }

    TempFolder temp;
    ScopedTmpfs disk { temp["disk"], 64 };
    juce::File target = temp["disk/target.bin"], written = temp["disk/written.bin"];
    juce::MemoryBlock older = makePattern (1000);
};

TEST_F (CheckedFileWriterRename, GivenRoom_ThenTheTargetHoldsTheNewBytesAndNothingIsLeftBeside)
{
    const auto bytes = makePattern (20000);

    EXPECT_TRUE (CheckedFileWriter::writeThenRename (written, target, contentOf (bytes)));

    EXPECT_EQ (readFile (target), bytes);
    EXPECT_FALSE (written.exists());
}

TEST_F (CheckedFileWriterRename, GivenAFailure_ThenTheTargetStaysAsItWasAndNothingIsLeftBeside)
{
    // One callback writes some bytes and then reports failure; the other writes some bytes and
    // then throws.
    const auto failAfterSomeBytes = [] (juce::OutputStream& out) { return out.write ("partial", 7) && false; };
    const auto throwAfterSomeBytes = [] (juce::OutputStream& out) -> bool { out.write ("partial", 7); throw std::bad_alloc(); };

    juce::String failure;
    // 100000 bytes do not fit on the small disk.
    EXPECT_FALSE (CheckedFileWriter::writeThenRename (written, target, contentOf (makePattern (100000)), 4096, &failure));  // the disk fills up
    EXPECT_EQ (failure, "Cannot write " + written.getFullPathName() + " (No space left on device)");
    EXPECT_FALSE (CheckedFileWriter::writeThenRename (written, target, failAfterSomeBytes, 4096, &failure));
    // A failure reported by the callback itself carries no reason in parentheses.
    EXPECT_EQ (failure, "Cannot write " + written.getFullPathName());
    // The exception passes through to the caller, and the side file is still gone afterwards.
    EXPECT_THROW (CheckedFileWriter::writeThenRename (written, target, throwAfterSomeBytes), std::bad_alloc);

    EXPECT_EQ (readFile (target), older);
    // Only target.bin is left in the disk folder after all three failures.
    EXPECT_EQ (temp["disk"].getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (CheckedFileWriterRename, GivenARenameThatFails_ThenTheReasonIsToldAndNothingIsLeftBeside)
{
    const auto folder = temp["disk/folder"];
    ASSERT_TRUE (folder.getChildFile ("inside").create());
    juce::String failure;

    // The target is a non-empty folder, so the final rename fails after the side file was written.
    EXPECT_FALSE (CheckedFileWriter::writeThenRename (written, folder, contentOf (makePattern (10)), 4096, &failure));

    EXPECT_EQ (failure, "Cannot rename " + written.getFullPathName() + " to " + folder.getFullPathName() + " (Is a directory)");
    EXPECT_FALSE (written.exists());
}

TEST_F (CheckedFileWriterRename, GivenALinkAtTheTarget_ThenTheLinkIsReplacedAndWhatItPointsToStays)
{
    const auto link = temp["disk/link.bin"];
    ASSERT_TRUE (makeLink (link, target));
    const auto bytes = makePattern (3000);

    EXPECT_TRUE (CheckedFileWriter::writeThenRename (written, link, contentOf (bytes)));

    // The rename replaces the link itself with a regular file, so the file the link pointed to
    // keeps its older bytes.
    EXPECT_FALSE (link.isSymbolicLink());
    EXPECT_EQ (readFile (link), bytes);
    EXPECT_EQ (readFile (target), older);
}
