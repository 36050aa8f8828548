#include "FactoryImpulseFileMerge.h"
#include "RecordingSurroundings.h"
#include "TestSupport.h"
#include "VYR_ImpulseFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace TestSupport;

namespace
{
    const juce::String closeOthers ("\nClose all other audio applications and try the installation again!");

    /** One channel of samples, described in the header as a loaded file describes it. */
    void attachMonoSamples (VYR_ImpulseFile& file, std::vector<float>& samples)
    {
        const auto numSamples = (int) samples.size();
        file.attachChannelData (0, samples.data(), numSamples);
        auto* pool = file.getHeader().createNewChildElement ("IRSamplePool");
        pool->setAttribute ("number", 1);
        auto* channel = pool->createNewChildElement ("AudioSampleData");
        channel->setAttribute ("channel", 0);
        channel->setAttribute ("NumSamples", numSamples);
    }

    /** An impulse file with the given presets, each holding "<name> data" unless given otherwise. */
    juce::MemoryBlock makeImpulseFile (const TempFolder& temp, const juce::StringArray& presetNames,
                                       int numSamples = 64, const juce::StringPairArray& dataOf = {})
    {
        std::vector<float> samples ((size_t) numSamples, 0.25f);
        VYR_ImpulseFile file;
        attachMonoSamples (file, samples);

        for (auto& name : presetNames)
            file.setPreset (name, dataOf.containsKey (name) ? dataOf[name] : name + " data");

        const auto scratch = temp.get().getNonexistentChildFile ("fixture", ".vyr");
        EXPECT_TRUE (file.save (scratch.getFullPathName()));
        auto bytes = readFile (scratch);
        scratch.deleteFile();
        return bytes;
    }

    /** Presets as a file stores them, without setPreset's merging of names that differ only in case. */
    juce::MemoryBlock makeImpulseFileWithRawPresets (const TempFolder& temp, const juce::StringPairArray& presets)
    {
        std::vector<float> samples (64, 0.5f);
        VYR_ImpulseFile file;
        attachMonoSamples (file, samples);
        auto* list = file.getHeader().createNewChildElement ("presets");

        for (auto& name : presets.getAllKeys())
        {
            auto* preset = list->createNewChildElement ("Preset");
            preset->setAttribute ("preset_name", name);
            preset->setAttribute ("preset_data", presets[name]);
        }

        const auto scratch = temp.get().getNonexistentChildFile ("fixture", ".vyr");
        EXPECT_TRUE (file.save (scratch.getFullPathName()));
        auto bytes = readFile (scratch);
        scratch.deleteFile();
        return bytes;
    }

    juce::StringPairArray presetsIn (const juce::File& file)
    {
        VYR_ImpulseFile impulse;
        juce::StringPairArray presets (false);

        if (impulse.load (file.getFullPathName()))
            for (auto& name : impulse.getPresetNames())
                presets.set (name, impulse.getPresetData (name));

        return presets;
    }
}

class FactoryImpulseFileMergeTest : public ::testing::Test
{
protected:
    bool install (const juce::MemoryBlock& payload)
    {
        FactoryImpulseFileMerge merge { InstallLog (surroundings) };
        return merge.write (target, static_cast<const char*> (payload.getData()), (int) payload.getSize());
    }

    void putOlderFile (const juce::MemoryBlock& bytes) const
    {
        ASSERT_TRUE (target.replaceWithData (bytes.getData(), bytes.getSize()));
    }

    const juce::StringArray& texts() const      { return surroundings.lines; }
    const juce::StringArray& errors() const     { return surroundings.errors; }

    TempFolder temp;
    juce::File target = temp["Church stereo.vyr"];
    juce::File backup = temp["Church stereo.vyr.setup_backupfile"];
    juce::String path = target.getFullPathName();
    juce::String backupPath = backup.getFullPathName();
    RecordingSurroundings surroundings;
};

TEST_F (FactoryImpulseFileMergeTest, GivenNoOlderFile_ThenThePayloadIsWrittenInThreeLines)
{
    const auto payload = makeImpulseFile (temp, { "Hall" });

    EXPECT_TRUE (install (payload));

    EXPECT_EQ (texts(), textsOf ({ "", "Write IR Church stereo.vyr", "Write " + path }));
    EXPECT_TRUE (errors().isEmpty());
    EXPECT_EQ (readFile (target), payload);
    EXPECT_FALSE (backup.exists());
}

TEST_F (FactoryImpulseFileMergeTest, GivenAnOlderFileWithoutPresets_ThenItIsReplacedWithoutMerging)
{
    putOlderFile (makeImpulseFile (temp, {}, 32));
    const auto payload = makeImpulseFile (temp, { "Hall" });

    EXPECT_TRUE (install (payload));

    EXPECT_EQ (texts(), textsOf ({ "", "Write IR Church stereo.vyr", "Create backup " + backupPath,
                                             "Read old " + path, "Delete old " + path, "Write " + path,
                                             "Delete BackupFile " + backupPath }));
    EXPECT_EQ (readFile (target), payload);
    EXPECT_FALSE (backup.exists());
}

TEST_F (FactoryImpulseFileMergeTest, GivenAUserPresetTheNewFileLacks_ThenItIsMergedWithItsDataAndSaved)
{
    juce::StringPairArray userData;
    userData.set ("My Room", "user bytes");
    putOlderFile (makeImpulseFile (temp, { "Hall", "My Room" }, 32, userData));
    const auto payload = makeImpulseFile (temp, { "Hall", "Plate" });

    EXPECT_TRUE (install (payload));

    EXPECT_EQ (texts(), textsOf ({ "", "Write IR Church stereo.vyr", "Create backup " + backupPath,
                                             "Read old " + path, "Read old Preset Hall", "Read old Preset My Room",
                                             "Delete old " + path, "Write " + path, "Preset merging", "Read new " + path,
                                             "Read new Preset Hall", "Read new Preset Plate", "Check Hall", "Check My Room",
                                             "Merge user preset My Room", "Save " + path,
                                             "Delete BackupFile " + backupPath }));
    const auto presets = presetsIn (target);
    EXPECT_EQ (presets.getAllKeys(), textsOf ({ "Hall", "My Room", "Plate" }));
    EXPECT_EQ (presets["My Room"], "user bytes");
    EXPECT_EQ (presets["Hall"], "Hall data");     // the factory's own preset wins over the user's copy
    EXPECT_FALSE (backup.exists());
}

TEST_F (FactoryImpulseFileMergeTest, GivenOlderPresetsAllInTheNewFileInAnyCase_ThenTheFileStaysThePayload)
{
    putOlderFile (makeImpulseFile (temp, { "hall", "PLATE" }, 32));
    const auto payload = makeImpulseFile (temp, { "Hall", "Plate", "Room" });

    EXPECT_TRUE (install (payload));

    EXPECT_FALSE (texts().contains ("Save " + path));
    EXPECT_EQ (texts().indexOf ("Check PLATE"), texts().size() - 2);
    EXPECT_EQ (readFile (target), payload);
}

TEST_F (FactoryImpulseFileMergeTest, GivenTwoOlderPresetsDifferingOnlyInCase_ThenOneRemainsUnderTheSecondNameWithTheFirstsData)
{
    juce::StringPairArray older (false);
    older.set ("Mine", "first data");
    older.set ("MINE", "second data");
    putOlderFile (makeImpulseFileWithRawPresets (temp, older));

    EXPECT_TRUE (install (makeImpulseFile (temp, { "Hall" })));

    EXPECT_TRUE (texts().contains ("Merge user preset Mine"));
    EXPECT_TRUE (texts().contains ("Merge user preset MINE"));
    VYR_ImpulseFile result;
    ASSERT_TRUE (result.load (path));
    EXPECT_EQ (result.getPresetNames(), textsOf ({ "Hall", "MINE" }));
    EXPECT_EQ (result.getPresetData ("MINE"), "first data");
}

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
    putOlderFile (makeImpulseFile (temp, param.older, 32));

    EXPECT_TRUE (install (makeImpulseFile (temp, param.newer)));

    const int n = param.older.size(), m = param.newer.size(), k = param.merged;
    EXPECT_EQ (texts().size(), 9 + 2 * n + m + k + (k > 0 ? 1 : 0));
    EXPECT_EQ (texts().contains ("Save " + path), k > 0);
    EXPECT_FALSE (backup.exists());
}

INSTANTIATE_TEST_SUITE_P (Cases, FactoryImpulseFileMergeLineCount, ::testing::Values (
    LineCountCase { { "A" }, {}, 1 },
    LineCountCase { { "A" }, { "a" }, 0 },
    LineCountCase { { "A", "B", "C" }, { "B", "D" }, 2 },
    LineCountCase { { "x1", "x2" }, { "y1", "y2", "y3", "y4" }, 2 }));

TEST_F (FactoryImpulseFileMergeTest, GivenATargetThatIsAFolder_ThenNothingOnDiskChanges)
{
    ASSERT_TRUE (target.getChildFile ("inside").create());

    EXPECT_FALSE (install (makeImpulseFile (temp, { "Hall" })));

    EXPECT_EQ (errors(), juce::StringArray (path + " is a Directory"));
    EXPECT_TRUE (target.getChildFile ("inside").existsAsFile());
    EXPECT_FALSE (backup.exists());
}

TEST_F (FactoryImpulseFileMergeTest, GivenAnOlderFileThatIsNoImpulseFile_ThenTheTargetStaysAndTheBackupIsAFullCopy)
{
    const juce::MemoryBlock older ("this is not an impulse file", 27);
    putOlderFile (older);

    EXPECT_FALSE (install (makeImpulseFile (temp, { "Hall" })));

    EXPECT_EQ (errors(), juce::StringArray ("Can't open old " + path + closeOthers));
    EXPECT_EQ (readFile (target), older);
    EXPECT_EQ (readFile (backup), older);
}

TEST_F (FactoryImpulseFileMergeTest, GivenALeftoverBackupWithoutTarget_ThenTheBackupIsLeftAlone)
{
    ASSERT_TRUE (backup.replaceWithText ("earlier run"));
    const auto payload = makeImpulseFile (temp, { "Hall" });

    EXPECT_TRUE (install (payload));

    EXPECT_EQ (texts().size(), 3);
    EXPECT_EQ (readFile (target), payload);
    EXPECT_EQ (backup.loadFileAsString(), "earlier run");
}

TEST_F (FactoryImpulseFileMergeTest, GivenANewFileThatCannotBeLoaded_ThenTheUsersFileSurvivesAsTheBackup)
{
    const auto older = makeImpulseFile (temp, { "Mine" });
    putOlderFile (older);
    const juce::MemoryBlock broken ("broken payload", 14);

    EXPECT_FALSE (install (broken));

    EXPECT_EQ (errors(), juce::StringArray ("Can't open new " + path + closeOthers));
    EXPECT_EQ (readFile (target), broken);
    EXPECT_EQ (readFile (backup), older);
}

TEST_F (FactoryImpulseFileMergeTest, GivenAnOlderFileThatCannotBeDeleted_ThenItStaysAndTheBackupIsAFullCopy)
{
    const auto older = makeImpulseFile (temp, { "Mine" });
    putOlderFile (older);
    const auto payload = makeImpulseFile (temp, { "Hall" });
    // A sticky folder: the user may add the backup, but not remove root's file.
    ASSERT_EQ (::chmod (temp.get().getFullPathName().toRawUTF8(), 01777), 0);
    ScopedNobody nobody;
    ASSERT_TRUE (nobody.isActive());

    EXPECT_FALSE (install (payload));

    EXPECT_EQ (errors(), juce::StringArray ("Can't overwrite " + path + closeOthers));
    EXPECT_EQ (readFile (target), older);
    EXPECT_EQ (readFile (backup), older);
}

TEST_F (FactoryImpulseFileMergeTest, GivenABackupLeftBesideAnOlderFile_ThenItIsKeptAndTheMergeUsesAFreshOne)
{
    const juce::MemoryBlock earlierUsersFile ("the only copy of earlier presets", 32);
    ASSERT_TRUE (backup.replaceWithData (earlierUsersFile.getData(), earlierUsersFile.getSize()));
    putOlderFile (makeImpulseFile (temp, { "Mine" }, 32));

    EXPECT_TRUE (install (makeImpulseFile (temp, { "Hall" })));

    EXPECT_EQ (readFile (backup), earlierUsersFile);
    EXPECT_EQ (presetsIn (target).getAllKeys(), textsOf ({ "Hall", "Mine" }));
    EXPECT_FALSE (texts().contains ("Create backup " + backupPath));
    EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFiles), 2);
}

class FactoryImpulseFileMergeFullDisk : public FactoryImpulseFileMergeTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (disk.isMounted());
        target = temp["disk/Church stereo.vyr"];
        backup = temp["disk/Church stereo.vyr.setup_backupfile"];
        path = target.getFullPathName();
        backupPath = backup.getFullPathName();
    }

    ScopedTmpfs disk { temp["disk"], 64 };
};

TEST_F (FactoryImpulseFileMergeFullDisk, GivenNoRoomForTheBackup_ThenTheOlderFileIsUntouched)
{
    const auto older = makeImpulseFile (temp, { "Mine" }, 9000);   // more than half the disk
    putOlderFile (older);

    EXPECT_FALSE (install (makeImpulseFile (temp, { "Hall" })));

    EXPECT_EQ (errors(), juce::StringArray ("Can't write backupfile " + backupPath));
    EXPECT_EQ (readFile (target), older);
}

TEST_F (FactoryImpulseFileMergeFullDisk, GivenNoRoomForTheNewBytes_ThenTheUsersFileSurvivesAsTheBackup)
{
    const auto older = makeImpulseFile (temp, { "Mine" }, 1000);
    putOlderFile (older);

    EXPECT_FALSE (install (makeImpulseFile (temp, { "Hall" }, 20000)));

    EXPECT_EQ (errors(), juce::StringArray ("Can't write (2) " + path));
    EXPECT_EQ (readFile (backup), older);
}

TEST_F (FactoryImpulseFileMergeFullDisk, GivenNoRoomToSaveTheMerge_ThenTheUsersFileSurvivesAsTheBackup)
{
    const auto older = makeImpulseFile (temp, { "Mine" }, 6000);
    putOlderFile (older);
    const auto payload = makeImpulseFile (temp, { "Hall" }, 6000);

    EXPECT_FALSE (install (payload));

    EXPECT_EQ (errors(), juce::StringArray ("Can't save " + path + " for merging"));
    EXPECT_EQ (readFile (target), payload);
    EXPECT_EQ (readFile (backup), older);
}
