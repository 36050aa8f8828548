// Faults met while a factory file is put in place, as a table: a full disk and a stop at
// every step, damaged older files, and odd files at the names the installer uses. After
// each fault and one successful rerun, every planted user preset is in the factory file,
// nothing but kept backups is left beside it, and nothing was written elsewhere.

#include "FactoryImpulseFileMerge.h"
#include "FaultingSurroundings.h"
#include "ImpulseFixtures.h"
#include "RecordingSurroundings.h"
#include "TestSupport.h"

#include <functional>

using namespace TestSupport;
using namespace ImpulseFixtures;

namespace
{
    const Presets factoryPresets { { "Hall", "Hall data" }, { "Plate", "Plate data" } };
    const Presets plantedInTarget { { "Hall", "Hall data" }, { "Mine A", "a" }, { "Mine B", "b" } };
    const Presets plantedInBackup { { "Stranded", "s" } };

    /** A user preset under a factory name: the new file cannot take its data, so an older file with it is kept. */
    const Presets::value_type usersPlate { "Plate", "the user's plate" };
}

//==============================================================================
class FactoryFileFault : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (disk.isMounted());
        put (target, makeImpulseFile (plantedInTarget, 2000));
        put (folder.getChildFile ("Church stereo.vyr.setup_backupfile"), makeImpulseFile (plantedInBackup, 2000));
        put (folder.getChildFile ("Church stereo.vyr.setup_tempfile"), juce::MemoryBlock ("cut sho", 7));
    }

    static void put (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        // (replaceWithData deletes the file when given no bytes.)
        ASSERT_TRUE (bytes.isEmpty() ? file.deleteFile() && file.create().wasOk()
                                     : file.replaceWithData (bytes.getData(), bytes.getSize()));
    }

    bool install (InstallationSurroundings& surroundings)
    {
        FactoryImpulseFileMerge merge { InstallLog (surroundings) };
        return merge.write (target, static_cast<const char*> (payload.getData()), (int) payload.getSize());
    }

    void installStoppingAt (int line)
    {
        EXPECT_TRUE (FaultingSurroundings::runStoppingAt (line, [this] (InstallationSurroundings& s) { install (s); }))
            << "the run never reached line " << line;
    }

    TempFolder temp;
    ScopedTmpfs disk { temp["disk"], 1024 };
    juce::File folder = temp["disk"];
    juce::File target = temp["disk/Church stereo.vyr"];
    juce::MemoryBlock payload = makeImpulseFile (factoryPresets, 2000);
};

/** The table's run: besides the presets above, the older file holds twins whose names differ
    only in case, so that the run also keeps the older file as a backup at its end. */
class FactoryFileStep : public FactoryFileFault, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        FactoryFileFault::SetUp();
        auto withTwins = plantedInTarget;
        withTwins.insert (withTwins.end(), { { "Twin", "first twin" }, { "TWIN", "second twin" } });
        put (target, makeImpulseFile (withTwins, 2000));
    }

    void expectEveryPresetInItsPlaceAfterARerun()
    {
        RecordingSurroundings surroundings;
        EXPECT_TRUE (install (surroundings)) << surroundings.logText;
        EXPECT_TRUE (surroundings.errors.isEmpty()) << surroundings.logText;

        EXPECT_EQ (presetsIn (target), (Presets { { "Hall", "Hall data" }, { "Mine A", "a" }, { "Mine B", "b" },
                                                  { "Plate", "Plate data" }, { "Stranded", "s" }, { "TWIN", "first twin" } }));

        // The second twin's data lives on in the one kept backup, beside nothing else.
        const auto kept = folder.getChildFile ("Church stereo.vyr.setup_keptfile");
        const auto keptPresets = presetsIn (kept);
        EXPECT_NE (std::find (keptPresets.begin(), keptPresets.end(), Presets::value_type { "TWIN", "second twin" }), keptPresets.end());
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2) << surroundings.logText;
        EXPECT_EQ (temp.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);   // the disk only
    }
};

// "", "Write IR", "Delete leftover", "Read backup", its preset, "Create backup", "Read old",
// five presets, "Delete old", "Write", "Preset merging", "Read new", two presets, six
// "Check" and five "Merge user preset" lines, "Save", "Delete BackupFile" for the leftover
// and "Keep backup" for the older file.
constexpr int linesOfACleanRun = 32;

TEST_F (FactoryFileStep, GivenNoFault_ThenTheRunHasTheLinesThatTheTableCovers)
{
    FaultingSurroundings counting (0, [] {});
    EXPECT_TRUE (install (counting));
    EXPECT_EQ (counting.numLines, linesOfACleanRun) << counting.recorded.logText;
}

TEST_P (FactoryFileStep, GivenAStopBeforeTheStep_ThenTheTargetIsWholeAndARerunKeepsEveryPreset)
{
    installStoppingAt (GetParam());

    EXPECT_TRUE (isWholeImpulseFile (target));
    expectEveryPresetInItsPlaceAfterARerun();
}

TEST_P (FactoryFileStep, GivenADiskThatFillsUpBeforeTheStep_ThenTheTargetIsWholeAndARerunKeepsEveryPreset)
{
    FaultingSurroundings filling (GetParam(), [this] { disk.fill(); });
    install (filling);

    EXPECT_TRUE (isWholeImpulseFile (target)) << filling.recorded.logText;

    for (auto& filler : folder.findChildFiles (juce::File::findFiles, false, "filler*"))
        filler.deleteFile();

    expectEveryPresetInItsPlaceAfterARerun();
}

INSTANTIATE_TEST_SUITE_P (EveryLine, FactoryFileStep, ::testing::Range (1, linesOfACleanRun + 1));

//==============================================================================
// Damaged older files are kept as they are, and the installation goes on.

/** MemoryBlock's == hands memcmp null pointers when both blocks are empty. */
static void expectBytes (const juce::File& file, const juce::MemoryBlock& expected)
{
    const auto actual = readFile (file);
    ASSERT_EQ (actual.getSize(), expected.getSize());

    if (! expected.isEmpty())
    {
        EXPECT_EQ (actual, expected);
    }
}

struct DamageCase
{
    const char* name;
    std::function<juce::MemoryBlock (const juce::MemoryBlock&)> damage;
};

void PrintTo (const DamageCase& testCase, std::ostream* out)   { *out << testCase.name; }

class FactoryFileDamage : public FactoryFileFault, public ::testing::WithParamInterface<DamageCase> {};

TEST_P (FactoryFileDamage, GivenADamagedOlderFile_ThenItIsKeptAsItIsAndTheFactoryFileIsWritten)
{
    folder.getChildFile ("Church stereo.vyr.setup_backupfile").deleteFile();
    const auto damaged = GetParam().damage (readFile (target));
    put (target, damaged);
    RecordingSurroundings surroundings;

    EXPECT_TRUE (install (surroundings));

    const auto kept = folder.getChildFile ("Church stereo.vyr.setup_keptfile");
    EXPECT_TRUE (surroundings.errors.isEmpty());
    EXPECT_EQ (readFile (target), payload);
    expectBytes (kept, damaged);
    EXPECT_EQ (surroundings.lines[surroundings.lines.size() - 1],
               "Keep backup " + kept.getFullPathName() + ": it cannot be read as an impulse file");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);

    // A second run leaves the kept file alone.
    RecordingSurroundings again;
    EXPECT_TRUE (install (again));
    expectBytes (kept, damaged);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

INSTANTIATE_TEST_SUITE_P (Kinds, FactoryFileDamage, ::testing::Values (
    DamageCase { "empty",          [] (const juce::MemoryBlock&) { return juce::MemoryBlock(); } },
    DamageCase { "shortByOneByte", [] (const juce::MemoryBlock& b) { return juce::MemoryBlock (b.getData(), b.getSize() - 1); } },
    DamageCase { "garbage",        [] (const juce::MemoryBlock&) { return makePattern (5000); } },
    DamageCase { "badHeader",      [] (const juce::MemoryBlock& b) { auto d = b; d[1] = '!'; return d; } },
    DamageCase { "headerOnly",     [] (const juce::MemoryBlock& b)
    {
        auto* bytes = static_cast<const char*> (b.getData());
        return juce::MemoryBlock (bytes, (size_t) (std::find (bytes, bytes + b.getSize(), 0) - bytes) + 1);
    } }));

//==============================================================================
// Odd files at the names the installer uses. Nothing is opened that would block or
// never end, nothing is written through a link, and what is refused stays as it was.

struct OddFileCase
{
    const char* name;
    const char* placeName;      ///< where the odd file stands, in the factory file's folder
    std::function<bool (const juce::File& place, const juce::File& outside)> make;
    const char* error;          ///< the error that refuses it, "<path>" standing for the target's; empty when it is passed over
    bool targetPresetsSurvive;  ///< false when the odd file took the place of the target with its presets
    bool staysBeside;           ///< passed over and left where it was, as not the installer's
    bool olderFileKept = false; ///< the case's older file holds a preset that only a kept file can hold
};

void PrintTo (const OddFileCase& testCase, std::ostream* out)   { *out << testCase.name; }

class FactoryFileOddFile : public FactoryFileFault, public ::testing::WithParamInterface<OddFileCase>
{
protected:
    /** Every file below the folder with its bytes: what must not change. */
    static juce::StringPairArray contentsOf (const juce::File& folder)
    {
        juce::StringPairArray contents;

        for (auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*"))
            contents.set (file.getFullPathName(), file.isDirectory() ? "folder" : readFile (file).toBase64Encoding());

        return contents;
    }

    /** Whether a real kept file beside the target holds the preset with its data. */
    bool isInAKeptFile (const Presets::value_type& preset) const
    {
        for (auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.setup_keptfile"))
            if (! file.isSymbolicLink() && presetData (file, preset.first) == preset.second)
                return true;

        return false;
    }

    juce::File outside = temp["outside"];
};

TEST_P (FactoryFileOddFile, GivenAnOddFile_ThenItIsRefusedOrPassedOverAndARerunKeepsEveryPreset)
{
    const auto& param = GetParam();
    const auto place = folder.getChildFile (param.placeName);
    ASSERT_TRUE (outside.createDirectory());
    ASSERT_TRUE (place.deleteFile());
    ASSERT_TRUE (param.make (place, outside));
    const auto outsideBefore = contentsOf (outside);
    RecordingSurroundings surroundings;

    const bool installed = install (surroundings);

    const juce::String error (param.error);
    EXPECT_EQ (installed, error.isEmpty()) << surroundings.logText;
    EXPECT_EQ (contentsOf (outside), outsideBefore) << "written outside the folder";

    if (! installed)
    {
        EXPECT_EQ (surroundings.errors, juce::StringArray (error.replace ("<path>", target.getFullPathName())));
        EXPECT_TRUE (place.exists() || place.isSymbolicLink());
        place.deleteRecursively();      // the user takes it away, then runs the setup again
    }
    else if (param.staysBeside)
    {
        EXPECT_TRUE (surroundings.lines.contains (place.getFullPathName() + " is not a regular file"));
    }

    Presets expected { { "Hall", "Hall data" }, { "Plate", "Plate data" }, { "Stranded", "s" } };

    if (param.targetPresetsSurvive)
        expected = { { "Hall", "Hall data" }, { "Mine A", "a" }, { "Mine B", "b" }, { "Plate", "Plate data" }, { "Stranded", "s" } };

    RecordingSurroundings rerun;
    EXPECT_TRUE (install (rerun)) << rerun.logText;
    EXPECT_EQ (presetsIn (target), expected);
    EXPECT_FALSE (target.isSymbolicLink());
    EXPECT_EQ (contentsOf (outside), outsideBefore);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories),
               1 + (param.staysBeside ? 1 : 0) + (param.olderFileKept ? 1 : 0)) << rerun.logText;

    if (param.olderFileKept)
    {
        EXPECT_TRUE (isInAKeptFile (usersPlate)) << rerun.logText;
    }
}

namespace
{
    bool fifo (const juce::File& place, const juce::File&)              { return makeFifo (place); }
    bool fullDevice (const juce::File& place, const juce::File&)        { return makeLink (place, juce::File ("/dev/full")); }
    bool folderAt (const juce::File& place, const juce::File&)          { return place.createDirectory().wasOk(); }
    bool dangling (const juce::File& place, const juce::File& outside)  { return makeLink (place, outside.getChildFile ("created through the link")); }

    /** The user's older file lives elsewhere, and the factory file's name is a link to it. */
    bool linkToTheUsersFile (const juce::File& place, const juce::File& outside)
    {
        const auto usersFile = outside.getChildFile ("the user's own.vyr");
        const auto bytes = makeImpulseFile (plantedInTarget, 2000);
        return usersFile.replaceWithData (bytes.getData(), bytes.getSize())
            && makeLink (place, usersFile);
    }

    /** A folder of the user's elsewhere, with a file in it, and the link to it. */
    bool linkToAFolder (const juce::File& place, const juce::File& outside)
    {
        const auto usersFolder = outside.getChildFile ("the user's folder");
        return usersFolder.getChildFile ("the user's file").create().wasOk()
            && makeLink (place, usersFolder);
    }

    /** As a kept copy, a dangling link to the name that this run's backup of the target takes;
        the older file has a preset that only a kept file can hold. */
    bool linkToTheComingBackup (const juce::File& place, const juce::File&)
    {
        auto withPlate = plantedInTarget;
        withPlate.push_back (usersPlate);
        const auto older = makeImpulseFile (withPlate, 2000);

        return place.getSiblingFile ("Church stereo.vyr").replaceWithData (older.getData(), older.getSize())
            && juce::File::createSymbolicLink (place, "Church stereo.vyr(2).setup_backupfile", false);
    }

    constexpr const char* atTarget = "Church stereo.vyr";
    constexpr const char* atBackup = "Church stereo.vyr(2).setup_backupfile";
    constexpr const char* atTemporary = "Church stereo.vyr.setup_tempfile";
    constexpr const char* atKept = "Church stereo.vyr.setup_keptfile";
}

INSTANTIATE_TEST_SUITE_P (Kinds, FactoryFileOddFile, ::testing::Values (
    OddFileCase { "fifoAtTarget",               atTarget,    fifo,               "<path> is not a regular file", false, false },
    OddFileCase { "fullDeviceAtTarget",         atTarget,    fullDevice,         "<path> is not a regular file", false, false },
    OddFileCase { "folderAtTarget",             atTarget,    folderAt,           "<path> is a Directory",        false, false },
    OddFileCase { "danglingLinkAtTarget",       atTarget,    dangling,           "",                             false, false },
    OddFileCase { "linkAtTargetToUsersFile",    atTarget,    linkToTheUsersFile, "",                             true,  false },
    OddFileCase { "fifoAtBackup",               atBackup,    fifo,               "",                             true,  true },
    OddFileCase { "fullDeviceAtBackup",         atBackup,    fullDevice,         "",                             true,  true },
    OddFileCase { "danglingLinkAtBackup",       atBackup,    dangling,           "",                             true,  true },
    OddFileCase { "fullDeviceAtTemporary",      atTemporary, fullDevice,         "",                             true,  false },
    OddFileCase { "linkToAFolderAtTemporary",   atTemporary, linkToAFolder,      "",                             true,  false },
    OddFileCase { "folderAtTemporary",          atTemporary, folderAt,           "<path>.setup_tempfile is a Directory", true, false },
    OddFileCase { "linkAtKeptToTheComingBackup", atKept,     linkToTheComingBackup, "",                          true,  true,  true }));
