/*
 * Checks that RegularFileInputStream opens only regular files, or links that lead to one, and
 * otherwise fails at once. The parameterised suite builds a folder, a FIFO and three links in a
 * fresh TempFolder in SetUp. It then opens each named entry and expects failedToOpen, an error
 * made of the class's reason prefix and the full path, a total length of 0, and reads that return
 * nothing. Two plain tests cover a file the current user may not read, and reading a 100000-byte
 * pattern through both a file and a link.
 */
#include "RegularFileInputStream.h"
#include "TestSupport.h"

#include <sys/stat.h>

using namespace TestSupport;

namespace
{
    // One parameter of the suite: the entry's name inside the TempFolder, and the reason prefix
    // the stream must report for it.
    struct RefusedCase
    {
        const char* name;
        const char* reason;
    };

    // Lets gtest name each instance by its entry instead of printing the struct's raw bytes.
    void PrintTo (const RefusedCase& testCase, std::ostream* out)   { *out << testCase.name; }
}

class RegularFileInputStreamRefuses : public ::testing::TestWithParam<RefusedCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (temp["folder"].createDirectory());
        ASSERT_TRUE (makeFifo (temp["fifo"]));
        ASSERT_TRUE (makeLink (temp["link to a fifo"], temp["fifo"]));
        // This link leads outside the folder to a device, and it is expected to get
        // notARegularFile, so the stream judges the link's target rather than the link itself.
        ASSERT_TRUE (makeLink (temp["link to a device"], juce::File ("/dev/zero")));
        // temp["nowhere"] is never created, so this link dangles and must report notFound, just
        // like the missing entry itself.
        ASSERT_TRUE (makeLink (temp["dangling link"], temp["nowhere"]));
    }

    TempFolder temp;
};

// A FIFO with no writer would block a plain open for good: the test would hang.
TEST_P (RegularFileInputStreamRefuses, GivenNoRegularFile_ThenItFailsAtOnceWithTheReasonAndThePath)
{
    const auto file = temp[GetParam().name];
    RegularFileInputStream stream (file);

    EXPECT_TRUE (stream.failedToOpen());
    EXPECT_EQ (stream.getError(), juce::String (GetParam().reason) + file.getFullPathName());
    EXPECT_EQ (stream.getTotalLength(), 0);

    char byte = 'x';
    // A failed stream must still accept a read and return 0 bytes.
    EXPECT_EQ (stream.read (&byte, 1), 0);
}

INSTANTIATE_TEST_SUITE_P (Entries, RegularFileInputStreamRefuses, ::testing::Values (
    RefusedCase { "nowhere",          RegularFileInputStream::notFound },
    RefusedCase { "dangling link",    RegularFileInputStream::notFound },
    RefusedCase { "folder",           RegularFileInputStream::notARegularFile },
    RefusedCase { "fifo",             RegularFileInputStream::notARegularFile },
    RefusedCase { "link to a fifo",   RegularFileInputStream::notARegularFile },
    RefusedCase { "link to a device", RegularFileInputStream::notARegularFile }));

TEST (RegularFileInputStream, GivenAFileItMayNotRead_ThenTheSystemsReasonAndThePathAreTold)
{
    TempFolder temp;
    const auto file = temp["secret"];
    ASSERT_TRUE (file.replaceWithText ("x"));
    // Mode 0600 gives access to the owner only, so the open below is expected to be refused once
    // ScopedNobody is active.
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0600), 0);

    ScopedNobody nobody;
    ASSERT_TRUE (nobody.isActive());
    RegularFileInputStream stream (file);

    EXPECT_TRUE (stream.failedToOpen());
    // The expected text is the cannotOpen prefix, then the system's own message, a closing
    // parenthesis and colon, and then the path.
    EXPECT_EQ (stream.getError(), juce::String (RegularFileInputStream::cannotOpen) + "Permission denied): " + file.getFullPathName());
}

TEST (RegularFileInputStream, GivenARegularFileOrALinkToOne_ThenItReadsItsBytesFromAnyPosition)
{
    TempFolder temp;
    const auto content = makePattern (100000);
    ASSERT_TRUE (temp["file"].replaceWithData (content.getData(), content.getSize()));
    ASSERT_TRUE (makeLink (temp["link"], temp["file"]));

    for (auto* name : { "file", "link" })
    {
        RegularFileInputStream stream (temp[name]);
        ASSERT_TRUE (stream.openedOk()) << stream.getError();
        EXPECT_TRUE (stream.getError().isEmpty());
        EXPECT_EQ (stream.getTotalLength(), (juce::int64) content.getSize());

        juce::MemoryBlock whole;
        EXPECT_EQ (stream.readIntoMemoryBlock (whole), content.getSize());
        EXPECT_EQ (whole, content);
        EXPECT_TRUE (stream.isExhausted());

        // Position 99990 leaves 10 of the 100000 bytes, so a 20-byte read must return 10, and they
        // must match the pattern's last 10 bytes.
        ASSERT_TRUE (stream.setPosition (99990));
        char tail[20] {};
        EXPECT_EQ (stream.read (tail, (int) sizeof (tail)), 10);
        EXPECT_EQ (std::memcmp (tail, static_cast<const char*> (content.getData()) + 99990, 10), 0);
    }
}
