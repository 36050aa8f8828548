/*
 * Tests FactoryImpulseFileMerge by writing a payload over "Church stereo.vyr" in a fresh temporary
 * folder, while RecordingSurroundings collects every log line and error the merge produces. Each
 * test plants older files, leftover backups or permissions, calls install, and then checks the
 * exact log, the presets in the target and which names remain beside it. User presets that the new
 * file lacks are merged into it. Where the merge cannot carry a user's data over, the older file
 * stays as a ".setup_keptfile". The failure tests change modes with chmod and run install inside a
 * ScopedNobody scope so that a chosen step fails.
 */
#include "FactoryImpulseFileMerge.h"
#include "ImpulseFixtures.h"
#include "RecordingSurroundings.h"
#include "TestSupport.h"
#include "VYR_ImpulseFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace TestSupport;
using namespace ImpulseFixtures;

namespace
{
    // Added to the open and overwrite errors. Because it starts with a newline, the expected error
    // is still one string of two lines.
    const juce::String closeOthers ("\nClose all other audio applications and try the installation again!");
}

// Every test gets its own TempFolder, so the backup, kept and temporary names never collide
// between tests.
class FactoryImpulseFileMergeTest : public ::testing::Test
{
protected:
    // Builds a new merge object on each call, logging into the same surroundings, so texts() and
    // errors() collect everything a test has run. The payload size is cast to int.
    bool install (const juce::MemoryBlock& payload)
    {
        // InstallLog wraps the fixture's surroundings, which is how the tests see the log.
        FactoryImpulseFileMerge merge { InstallLog (surroundings) };
        return merge.write (target, static_cast<const char*> (payload.getData()), (int) payload.getSize());
    }

    static void put (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        // ASSERT_TRUE needs a void function. A failure returns only from put; the failure is
        // recorded and the calling test goes on.
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
    }

    /** The names in the folder, sorted: what the user finds beside the factory file. */
    juce::StringArray namesInFolder() const
    {
        juce::StringArray names;

        // Not recursive, so a target that is a folder shows up as one name and its contents are
        // not listed.
        for (auto& file : temp.get().findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (file.getFileName());

        // Sorts case-sensitively. "Church stereo.vyr" is a prefix of its backup names, so it
        // always sorts first.
        names.sort (false);
        return names;
    }

    const juce::StringArray& texts() const      { return surroundings.lines; }
    const juce::StringArray& errors() const     { return surroundings.errors; }

    TempFolder temp;
    juce::File target = temp["Church stereo.vyr"];
    // The fixed names the merge uses for its backup and kept copies: the target name with a suffix
    // added.
    juce::File backup = temp["Church stereo.vyr.setup_backupfile"];
    juce::File kept = temp["Church stereo.vyr.setup_keptfile"];
    juce::String path = target.getFullPathName();
    juce::String backupPath = backup.getFullPathName();
    RecordingSurroundings surroundings;
};

// With nothing on disk there is nothing to back up or read, so no backup line and no merge lines
// appear.
TEST_F (FactoryImpulseFileMergeTest, GivenNoOlderFile_ThenThePayloadIsWrittenInThreeLines)
{
    const auto payload = makeImpulseFile (presetsNamed ({ "Hall" }));

    EXPECT_TRUE (install (payload));

    // The log starts with an empty line, then the IR by file name, then the full path.
    EXPECT_EQ (texts(), textsOf ({ "", "Write IR Church stereo.vyr", "Write " + path }));
    EXPECT_TRUE (errors().isEmpty());
    EXPECT_EQ (readFile (target), payload);
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr" }));
}

TEST_F (FactoryImpulseFileMergeTest, GivenAnOlderFileWithoutPresets_ThenItIsReplacedWithoutMerging)
{
    // An older file with no presets is backed up, read, deleted and replaced. With no presets, the
    // log gets no "Preset merging" step.
    put (target, makeImpulseFile ({}, 32));
    const auto payload = makeImpulseFile (presetsNamed ({ "Hall" }));

    EXPECT_TRUE (install (payload));

    EXPECT_EQ (texts(), textsOf ({ "", "Write IR Church stereo.vyr", "Create backup " + backupPath,
                                   "Read old " + path, "Delete old " + path, "Write " + path,
                                   "Delete BackupFile " + backupPath }));
    EXPECT_EQ (readFile (target), payload);
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr" }));
}

TEST_F (FactoryImpulseFileMergeTest, GivenAUserPresetTheNewFileLacks_ThenItIsMergedWithItsDataAndSaved)
{
    put (target, makeImpulseFile ({ { "Hall", "Hall data" }, { "My Room", "user bytes" } }, 32));
    const auto payload = makeImpulseFile (presetsNamed ({ "Hall", "Plate" }));

    EXPECT_TRUE (install (payload));

    // Shows the order of the steps: the old presets are read before the old file is deleted, and
    // the new file is read back only after it is written. Each older name gets one Check line, and
    // the save and the backup deletion come last.
    EXPECT_EQ (texts(), textsOf ({ "", "Write IR Church stereo.vyr", "Create backup " + backupPath,
                                   "Read old " + path, "Read old Preset Hall", "Read old Preset My Room",
                                   "Delete old " + path, "Write " + path, "Preset merging", "Read new " + path,
                                   "Read new Preset Hall", "Read new Preset Plate", "Check Hall", "Check My Room",
                                   "Merge user preset My Room", "Save " + path,
                                   "Delete BackupFile " + backupPath }));
    EXPECT_EQ (presetsIn (target), (Presets { { "Hall", "Hall data" }, { "My Room", "user bytes" }, { "Plate", "Plate data" } }));
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr" }));

    // Saved beside the target and renamed over it, the header still names the target.
    VYR_ImpulseFile saved;
    ASSERT_TRUE (saved.loadImpulseFile (path));
    EXPECT_EQ (saved.getHeader().getStringAttribute ("filename"), path);
}

TEST_F (FactoryImpulseFileMergeTest, GivenOlderPresetsAllInTheNewFileInAnyCase_ThenTheFileStaysThePayload)
{
    // Names are matched ignoring case, so "hall" and "PLATE" count as present. Nothing is merged
    // or saved, and the bytes stay exactly the payload.
    put (target, makeImpulseFile ({ { "hall", "Hall data" }, { "PLATE", "Plate data" } }, 32));
    const auto payload = makeImpulseFile (presetsNamed ({ "Hall", "Plate", "Room" }));

    EXPECT_TRUE (install (payload));

    EXPECT_FALSE (texts().contains ("Save " + path));
    // The last check comes just before the final "Delete BackupFile" line.
    EXPECT_EQ (texts().indexOf ("Check PLATE"), texts().size() - 2);
    EXPECT_EQ (readFile (target), payload);
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr" }));
}

// merged is the number of older names the newer list lacks: the k in the test's name.
struct LineCountCase
{
    juce::StringArray older, newer;
    int merged;
};

// Shown in the test's name: "older A B C, newer B D".
void PrintTo (const LineCountCase& testCase, std::ostream* out)
{
    *out << "older " << testCase.older.joinIntoString (" ") << ", newer " << testCase.newer.joinIntoString (" ");
}

class FactoryImpulseFileMergeLineCount : public FactoryImpulseFileMergeTest,
                                         public ::testing::WithParamInterface<LineCountCase> {};

TEST_P (FactoryImpulseFileMergeLineCount, GivenOlderPresets_ThenTheLogHasNinePlusTwoNPlusMPlusKLinesAndASaveWhenMerged)
{
    const auto& param = GetParam();
    put (target, makeImpulseFile (presetsNamed (param.older), 32));

    EXPECT_TRUE (install (makeImpulseFile (presetsNamed (param.newer))));

    const int n = param.older.size(), m = param.newer.size(), k = param.merged;
    // Counts nine fixed lines, plus one read line and one check line per older preset, one read
    // line per newer preset, one line per merge and one save line if anything merged. For example,
    // with older A B C and newer B D the count is 9 + 6 + 2 + 2 + 1 = 20. The nine fixed lines
    // include the merge and read-new lines, which need at least one older preset, and every case
    // has one.
    EXPECT_EQ (texts().size(), 9 + 2 * n + m + k + (k > 0 ? 1 : 0));
    EXPECT_EQ (texts().contains ("Save " + path), k > 0);
    // In these cases no data is dropped, so the backup is always removed.
    EXPECT_FALSE (backup.exists());
}

INSTANTIATE_TEST_SUITE_P (Cases, FactoryImpulseFileMergeLineCount, ::testing::Values (
    LineCountCase { { "A" }, {}, 1 },
    LineCountCase { { "A" }, { "A" }, 0 },
    LineCountCase { { "A", "B", "C" }, { "B", "D" }, 2 },
    LineCountCase { { "x1", "x2" }, { "y1", "y2", "y3", "y4" }, 2 }));

//==============================================================================
// Where the merge's own rules leave out a user's data, the older file is kept.

TEST_F (FactoryImpulseFileMergeTest, GivenTwoOlderPresetsDifferingOnlyInCase_ThenOneIsMergedAndTheOlderFileIsKept)
{
    // Both are logged as merged, but only one entry survives: it has the second name and the first
    // data. The data of "MINE" is lost, so the older file is kept.
    const auto older = makeImpulseFile ({ { "Mine", "first data" }, { "MINE", "second data" } });
    put (target, older);

    EXPECT_TRUE (install (makeImpulseFile (presetsNamed ({ "Hall" }))));

    EXPECT_TRUE (texts().contains ("Merge user preset Mine"));
    EXPECT_TRUE (texts().contains ("Merge user preset MINE"));
    EXPECT_EQ (presetsIn (target), (Presets { { "Hall", "Hall data" }, { "MINE", "first data" } }));
    EXPECT_EQ (readFile (kept), older);
    EXPECT_EQ (texts()[texts().size() - 1],
               "Keep backup " + kept.getFullPathName() + ": the data of preset MINE is not in the new file");
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr", "Church stereo.vyr.setup_keptfile" }));
}

TEST_F (FactoryImpulseFileMergeTest, GivenAUserPresetWithAFactoryNameButOtherData_ThenTheFactoryOneStaysAndTheOlderFileIsKept)
{
    // The user's "hall" matches the factory "Hall" ignoring case but holds other data. The factory
    // data wins, and the older file is kept with a log line rather than an error.
    const auto older = makeImpulseFile ({ { "hall", "the user's hall" }, { "Mine", "mine" } });
    put (target, older);

    EXPECT_TRUE (install (makeImpulseFile (presetsNamed ({ "Hall" }))));

    EXPECT_EQ (presetsIn (target), (Presets { { "Hall", "Hall data" }, { "Mine", "mine" } }));
    EXPECT_EQ (readFile (kept), older);
    EXPECT_TRUE (texts().contains ("Keep backup " + kept.getFullPathName() + ": the data of preset hall is not in the new file"));
    EXPECT_TRUE (errors().isEmpty());
}

//==============================================================================
// Backups that earlier, interrupted runs left behind

TEST_F (FactoryImpulseFileMergeTest, GivenALeftoverBackupWithoutTarget_ThenItsPresetsAreMergedAndItGoes)
{
    // With no target, the run reads the leftover backup in place of creating one, and no "Read
    // old" or "Delete old" line for the target appears.
    put (backup, makeImpulseFile ({ { "Stranded", "stranded data" } }));

    EXPECT_TRUE (install (makeImpulseFile (presetsNamed ({ "Hall" }))));

    EXPECT_EQ (presetsIn (target), (Presets { { "Hall", "Hall data" }, { "Stranded", "stranded data" } }));
    EXPECT_EQ (texts(), textsOf ({ "", "Write IR Church stereo.vyr", "Read backup " + backupPath,
                                   "Read old Preset Stranded", "Write " + path, "Preset merging", "Read new " + path,
                                   "Read new Preset Hall", "Check Stranded", "Merge user preset Stranded",
                                   "Save " + path, "Delete BackupFile " + backupPath }));
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr" }));
}

TEST_F (FactoryImpulseFileMergeTest, GivenLeftoverBackupsAndAnOlderFile_ThenTheNewestCopyOfANameWinsAndTheSupersededOneIsKept)
{
    // A numbered leftover backup. With the plain name and "(3)" taken, this run creates "(4)".
    const auto third = temp["Church stereo.vyr(3).setup_backupfile"];
    const auto oldest = makeImpulseFile ({ { "Shared", "oldest" }, { "Only oldest", "1" } });
    put (backup, oldest);
    put (third, makeImpulseFile ({ { "Shared", "newer" }, { "Only third", "3" } }));
    // The target and "(3)" agree on "Shared", so only the oldest backup loses a preset and only it
    // becomes the kept file.
    put (target, makeImpulseFile ({ { "Shared", "newer" }, { "Only target", "t" } }));

    EXPECT_TRUE (install (makeImpulseFile (presetsNamed ({ "Hall" }))));

    EXPECT_TRUE (texts().contains ("Create backup " + temp["Church stereo.vyr(4).setup_backupfile"].getFullPathName()));
    EXPECT_EQ (presetsIn (target), (Presets { { "Hall", "Hall data" }, { "Only oldest", "1" }, { "Only target", "t" },
                                              { "Only third", "3" }, { "Shared", "newer" } }));
    EXPECT_EQ (readFile (kept), oldest);    // its "Shared" lost to a newer copy
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr", "Church stereo.vyr.setup_keptfile" }));
}

TEST_F (FactoryImpulseFileMergeTest, GivenALeftoverTemporaryFile_ThenItIsRemoved)
{
    // Removed early: its deletion is the third log line, right after the blank line and the IR
    // line.
    const auto leftover = temp["Church stereo.vyr.setup_tempfile"];
    put (leftover, makeImpulseFile ({}, 10));

    EXPECT_TRUE (install (makeImpulseFile ({})));

    EXPECT_EQ (texts()[2], "Delete leftover " + leftover.getFullPathName());
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr" }));
}

TEST_F (FactoryImpulseFileMergeTest, GivenAKeptBackup_ThenNoRunReadsOrRemovesIt)
{
    // The kept file's "Kept" preset is not merged into the target, and the kept file itself is
    // left alone.
    put (kept, makeImpulseFile ({ { "Kept", "k" } }));
    put (target, makeImpulseFile ({ { "Mine", "m" } }));

    EXPECT_TRUE (install (makeImpulseFile ({})));

    EXPECT_EQ (presetsIn (target), (Presets { { "Mine", "m" } }));
    EXPECT_EQ (presetsIn (kept), (Presets { { "Kept", "k" } }));
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr", "Church stereo.vyr.setup_keptfile" }));
}

//==============================================================================
// Failures that end the installation

TEST_F (FactoryImpulseFileMergeTest, GivenATargetThatIsAFolder_ThenNothingOnDiskChanges)
{
    // A child file makes the target a non-empty folder. The check below shows it survives the
    // failed install.
    ASSERT_TRUE (target.getChildFile ("inside").create());

    EXPECT_FALSE (install (makeImpulseFile (presetsNamed ({ "Hall" }))));

    EXPECT_EQ (errors(), juce::StringArray (path + " is a Directory"));
    EXPECT_TRUE (target.getChildFile ("inside").existsAsFile());
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr" }));
}

TEST_F (FactoryImpulseFileMergeTest, GivenANewFileThatCannotBeLoaded_ThenTheUsersPresetsStayInTheBackupForTheNextRun)
{
    const auto older = makeImpulseFile ({ { "Mine", "m" } });
    put (target, older);
    // Fourteen bytes that do not load as an impulse file.
    const juce::MemoryBlock broken ("broken payload", 14);

    EXPECT_FALSE (install (broken));

    EXPECT_EQ (errors(), juce::StringArray ("Can't open new " + path + closeOthers));
    // The broken payload has already been written over the target. The older presets survive only
    // in the backup, where the next run merges them as in the leftover-backup test.
    EXPECT_EQ (readFile (target), broken);
    EXPECT_EQ (readFile (backup), older);
}

TEST_F (FactoryImpulseFileMergeTest, GivenAnOlderFileThatCannotBeReplaced_ThenItStaysAndNoTemporaryFileIsLeft)
{
    const auto older = makeImpulseFile ({ { "Mine", "m" } });
    put (target, older);
    const auto payload = makeImpulseFile (presetsNamed ({ "Hall" }));
    // A sticky folder: the user may add files, but not replace root's.
    ASSERT_EQ (::chmod (temp.get().getFullPathName().toRawUTF8(), 01777), 0);

    {
        // Only the install runs inside the scope. The checks below read the files after the scope
        // ends.
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        EXPECT_FALSE (install (payload));
    }

    EXPECT_EQ (errors(), juce::StringArray ("Can't overwrite " + path + closeOthers));
    EXPECT_EQ (readFile (target), older);
    EXPECT_EQ (readFile (backup), older);
    // The failed replacement leaves no temporary file behind.
    EXPECT_FALSE (temp["Church stereo.vyr.setup_tempfile"].exists());
}

// The older file is read first by its copy to the backup: that is the step that fails.
TEST_F (FactoryImpulseFileMergeTest, GivenAnOlderFileTheUserMayNotRead_ThenItsBackupCannotBeWrittenAndItStaysAsItWas)
{
    const auto older = makeImpulseFile ({ { "Mine", "m" } });
    put (target, older);
    // 0777 on the folder lets the run create files there. The 0200 below leaves the target
    // writable but not readable.
    ASSERT_EQ (::chmod (temp.get().getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_EQ (::chmod (path.toRawUTF8(), 0200), 0);

    {
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        EXPECT_FALSE (install (makeImpulseFile ({})));
    }

    // The error names the backup path, not the target, because the copy fails before anything else
    // is touched.
    EXPECT_EQ (errors(), juce::StringArray ("Can't write backupfile " + backupPath));
    EXPECT_EQ (readFile (target), older);
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr" }));
}

TEST_F (FactoryImpulseFileMergeTest, GivenALeftoverBackupTheUserMayNotRead_ThenItIsKeptAsItIs)
{
    const auto unreadable = makeImpulseFile ({ { "Root's", "r" } });
    put (backup, unreadable);
    ASSERT_EQ (::chmod (temp.get().getFullPathName().toRawUTF8(), 0777), 0);
    // 0600 lets only the file's owner read it. Inside the scope it cannot be read, so it is
    // renamed to the kept name instead of being merged or deleted, and the install still succeeds.
    ASSERT_EQ (::chmod (backupPath.toRawUTF8(), 0600), 0);

    {
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        EXPECT_TRUE (install (makeImpulseFile ({})));
    }

    EXPECT_EQ (readFile (kept), unreadable);
    EXPECT_TRUE (texts().contains ("Keep backup " + kept.getFullPathName() + ": it cannot be read as an impulse file"));
    EXPECT_EQ (namesInFolder(), textsOf ({ "Church stereo.vyr", "Church stereo.vyr.setup_keptfile" }));
}
