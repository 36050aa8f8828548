/*
 * Checks how FileKind classifies a directory entry and how FileMove::withoutReplacing behaves.
 * SetUp makes one entry of each kind. FileKind::of follows a link to what it points at and reports
 * danglingLink when that is missing, while the "Itself" checks are true only for the plain file
 * and the plain folder, never for links.
 */
#include "FileKind.h"
#include "FileMove.h"
#include "TestSupport.h"

using namespace TestSupport;

namespace
{
    struct KindCase
    {
        const char* name;
        FileKind::Kind kind;
    };

    void PrintTo (const KindCase& testCase, std::ostream* out)   { *out << testCase.name; }
}

class FileKindOf : public ::testing::TestWithParam<KindCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (temp["file"].replaceWithText ("x"));
        ASSERT_TRUE (temp["folder"].createDirectory());
        ASSERT_TRUE (makeFifo (temp["fifo"]));
        ASSERT_TRUE (makeLink (temp["link to a file"], temp["file"]));
        ASSERT_TRUE (makeLink (temp["link to a folder"], temp["folder"]));
        // A link to a device counts as special, the same as the fifo.
        ASSERT_TRUE (makeLink (temp["link to a device"], juce::File ("/dev/full")));
        ASSERT_TRUE (makeLink (temp["dangling link"], temp["nowhere"]));
    }

    TempFolder temp;
};

TEST_P (FileKindOf, GivenAnEntry_ThenItsKindIsToldWithoutOpeningIt)
{
    EXPECT_EQ (FileKind::of (temp[GetParam().name]), GetParam().kind);
}

TEST_P (FileKindOf, GivenAnEntry_ThenOnlyAFileOrFolderOfItsOwnIsOneItself)
{
    const juce::String name (GetParam().name);
    EXPECT_EQ (FileKind::isRegularFileItself (temp[name]), name == "file");
    EXPECT_EQ (FileKind::isDirectoryItself (temp[name]), name == "folder");
}

INSTANTIATE_TEST_SUITE_P (Entries, FileKindOf, ::testing::Values (
    KindCase { "nowhere",           FileKind::nothing },
    KindCase { "file",              FileKind::regularFile },
    KindCase { "link to a file",    FileKind::regularFile },
    KindCase { "folder",            FileKind::directory },
    KindCase { "link to a folder",  FileKind::directory },
    KindCase { "fifo",              FileKind::special },
    KindCase { "link to a device", FileKind::special },
    KindCase { "dangling link",     FileKind::danglingLink }));

TEST (FileMove, GivenATakenName_ThenTheMoveWithoutReplacingRefusesAndBothStay)
{
    TempFolder temp;
    ASSERT_TRUE (temp["source"].replaceWithText ("source"));
    ASSERT_TRUE (temp["file"].replaceWithText ("file"));
    ASSERT_TRUE (makeLink (temp["dangling link"], temp["nowhere"]));

    // A dangling link also makes the name taken, and the move does not create its target
    // "nowhere".
    EXPECT_FALSE (FileMove::withoutReplacing (temp["source"], temp["file"]));
    EXPECT_FALSE (FileMove::withoutReplacing (temp["source"], temp["dangling link"]));
    EXPECT_EQ (temp["file"].loadFileAsString(), "file");
    EXPECT_FALSE (temp["nowhere"].exists());

    // Moving to a free name carries the content across and removes the source.
    EXPECT_TRUE (FileMove::withoutReplacing (temp["source"], temp["free"]));
    EXPECT_EQ (temp["free"].loadFileAsString(), "source");
    EXPECT_FALSE (temp["source"].exists());
}
