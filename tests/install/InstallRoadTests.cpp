/*
 * Runs whole installations against a temporary home folder and checks three things: what lands on
 * disk, what the settings file holds, and what RecordingSurroundings recorded (log lines,
 * questions, pumps and error boxes). SetUp points HOME at the temporary folder, so the settings
 * and the manual go below it. settingsOnDisk reads the settings back with JUCE's own class. Faults
 * come from ScopedNobody, which runs a block as another user, from ScopedTmpfs, a small disk
 * filled up, and from files, folders, links or FIFOs planted where the installer writes. A
 * parameterised suite repeats one check over three settings faults, each followed by a rerun.
 */
#include "Installation.h"
#include "RecordingSurroundings.h"
#include "SettingsFile.h"
#include "SetupPayload.h"
#include "TestSupport.h"
#include "VYR_ImpulseFile.h"

#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;

namespace
{
    // Appended to every "Can't write into" and "Can't overwrite" text that the tests below expect.
    const juce::String closeOthers ("\nClose all other audio applications and try the installation again!");
    constexpr auto audioUnit = PluginFormat::audioUnit;
    constexpr auto vst = PluginFormat::vst;

    // Wraps a payload array so it compares with what readFile returns.
    juce::MemoryBlock bytesOf (const char* data, int size)   { return { data, (size_t) size }; }
}

class InstallRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home = temp["home"];
        ASSERT_TRUE (home.createDirectory());
        // The third argument overwrites any HOME already set. settingsFolder and the "~/x" case
        // below depend on this home.
        ASSERT_EQ (::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1), 0);
        // Everything below the home folder stays reachable when a step runs as "nobody".
        ASSERT_EQ (::chmod (temp.get().getFullPathName().toRawUTF8(), 0755), 0);
    }

    // Every call shares the fixture's surroundings, so tests that install more than once reset
    // them first. copyLibrary says whether the factory files are written.
    bool install (std::initializer_list<InstallationRow> rows, const ChosenFolder& impulseFolder, bool copyLibrary = true)
    {
        return Installation ({ rows, impulseFolder, copyLibrary }, surroundings).install();
    }

    std::unique_ptr<SafePropertiesFile> settings() const  { return std::unique_ptr<SafePropertiesFile> (openSettingsFile (false)); }

    /** The keys as the file on disk holds them, read by JUCE's plain settings class. */
    juce::StringPairArray settingsOnDisk() const
    {
        // doNotSave keeps this reader from ever writing the file, so it cannot alter what a test
        // checks.
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsBinary;
        options.ignoreCaseOfKeyNames = true;
        options.doNotSave = true;
        return juce::PropertiesFile (settingsFolder().getChildFile ("VYR.settings"), options).getAllProperties();
    }

    juce::File settingsFolder() const       { return home.getChildFile ("Music/Audio Music Apps/VYR Audio Tools"); }
    juce::File manual() const               { return settingsFolder().getChildFile (SetupPayload::manualPdfInstallName); }

    TempFolder temp;
    juce::File home;
    // These folders are not created here. Tests create them, make them files, or leave them
    // missing to draw the create question.
    juce::File folderA = temp["plugins A"], folderB = temp["plugins B"];
    juce::File impulses = temp["impulses"];
    RecordingSurroundings surroundings;
};

TEST_F (InstallRoadTest, GivenRowsAAndB_ThenEverythingIsInstalledAndRecorded)
{
    ASSERT_TRUE (folderA.createDirectory() && folderB.createDirectory());
    EXPECT_TRUE (install ({ { folderA, audioUnit }, { folderB, vst } }, impulses));

    EXPECT_TRUE (surroundings.errors.isEmpty());
    EXPECT_EQ (findBundleDifferences (folderA, SetupPayload::auPluginZip, SetupPayload::auPluginZipSize), juce::StringArray());
    EXPECT_EQ (findBundleDifferences (folderB, SetupPayload::vstPluginZip, SetupPayload::vstPluginZipSize), juce::StringArray());
    // Each archive goes only into its own row's folder, so no VST bundle may appear beside the AU
    // one.
    EXPECT_FALSE (folderA.getChildFile ("VYR2.vst").exists());
    EXPECT_EQ (readFile (manual()), bytesOf (SetupPayload::manualPdf, SetupPayload::manualPdfSize));

    for (auto& factoryFile : SetupPayload::factoryImpulseFiles)
        EXPECT_EQ (readFile (impulses.getChildFile (factoryFile.installName)), bytesOf (factoryFile.data, factoryFile.size))
            << factoryFile.installName;

    const auto stored = settingsOnDisk();
    // Two keys per row plus the count and the impulse path give 2 × 2 + 2 = 6, so any extra key
    // fails.
    EXPECT_EQ (stored.size(), 6);
    EXPECT_EQ (stored["Installed_Type_N_0"], "AU32_N_");
    EXPECT_EQ (stored["Installed_Location_N_0"], folderA.getFullPathName());
    EXPECT_EQ (stored["Installed_Type_N_1"], "MacVST32_N_");
    EXPECT_EQ (stored["Installed_Location_N_1"], folderB.getFullPathName());
    EXPECT_EQ (stored["Number_Installed_Locations_N_"].getIntValue(), 2);
    EXPECT_EQ (stored["DEFAULT_IMPULSE_PATH"], impulses.getFullPathName());
}

TEST_F (InstallRoadTest, GivenAnEmptyRowBetweenAAndB_ThenItTakesNoIndex)
{
    ASSERT_TRUE (folderA.createDirectory() && folderB.createDirectory());
    // The empty row gets no index: B is stored at 1, not 2, and the count is 2. The library is
    // left out.
    EXPECT_TRUE (install ({ { folderA, vst }, { {}, audioUnit }, { folderB, audioUnit } }, impulses, false));

    const auto stored = settingsOnDisk();
    EXPECT_EQ (stored["Installed_Location_N_0"], folderA.getFullPathName());
    EXPECT_EQ (stored["Installed_Type_N_0"], "MacVST32_N_");
    EXPECT_EQ (stored["Installed_Location_N_1"], folderB.getFullPathName());
    EXPECT_EQ (stored["Installed_Type_N_1"], "AU32_N_");
    EXPECT_EQ (stored["Number_Installed_Locations_N_"].getIntValue(), 2);
    EXPECT_FALSE (stored.containsKey ("Installed_Location_N_2"));
}

/** Where a folder given as an empty or relative text would land: the working directory, for the test's lifetime. */
class InstallRoadTestInWorkingFolder : public InstallRoadTest
{
protected:
    // Relative texts resolve into the working folder, so anything they created would show in
    // numFilesInWorkingFolder. TearDown restores the previous directory.
    void SetUp() override
    {
        InstallRoadTest::SetUp();
        ASSERT_TRUE (working.createDirectory());
        ASSERT_TRUE (working.setAsCurrentWorkingDirectory());
    }

    void TearDown() override    { previous.setAsCurrentWorkingDirectory(); }

    int numFilesInWorkingFolder() const { return working.getNumberOfChildFiles (juce::File::findFilesAndDirectories); }

    // Captured when the fixture is built, before SetUp changes the directory.
    juce::File previous = juce::File::getCurrentWorkingDirectory();
    juce::File working = temp["working"];
};

TEST_F (InstallRoadTestInWorkingFolder, GivenARelativePluginFolder_ThenItIsRefusedAsOneThatCannotBeCreated)
{
    // "plugins/../.." is relative too, though it climbs out. Each text must be refused without the
    // create question.
    for (auto* text : { "plugins", "./plugins", "plugins/../.." })
    {
        // A fresh recording per text, so the errors checked belong to this text alone.
        surroundings = {};
        EXPECT_FALSE (install ({ { ChosenFolder (juce::String (text)), audioUnit } }, impulses)) << text;

        EXPECT_EQ (surroundings.errors, juce::StringArray ("Can't create directory, installation aborted.")) << text;
        EXPECT_TRUE (surroundings.questions.empty()) << text;
    }

    EXPECT_EQ (numFilesInWorkingFolder(), 0);
    EXPECT_FALSE (settingsOnDisk().containsKey ("Installed_Location_N_0"));
}

TEST_F (InstallRoadTestInWorkingFolder, GivenAnEmptyOrRelativeImpulseFolder_ThenItIsRefusedBeforeItIsRecorded)
{
    ASSERT_TRUE (folderA.createDirectory());

    // The empty text is refused with the same message as the relative ones, with its name simply
    // empty in the text.
    for (auto* text : { "", "impulses", "." })
    {
        surroundings = {};
        EXPECT_FALSE (install ({ { folderA, vst } }, ChosenFolder (juce::String (text)))) << text;

        EXPECT_EQ (surroundings.errors,
                   juce::StringArray ("Can't Create Directory " + juce::String (text) + " . Installation aborted.\nNot a full path")) << text;
    }

    EXPECT_EQ (numFilesInWorkingFolder(), 0);
    // No manual and no count key: the impulse folder is refused before the manual is copied and
    // before anything is recorded.
    EXPECT_FALSE (manual().exists());

    const auto stored = settingsOnDisk();
    EXPECT_FALSE (stored.containsKey ("DEFAULT_IMPULSE_PATH"));
    EXPECT_FALSE (stored.containsKey ("Number_Installed_Locations_N_"));
}

TEST_F (InstallRoadTest, GivenAFailureInTheRowWalk_ThenEarlierRowsAreRecordedAndTheCountAndPathKeepTheirValues)
{
    {
        // Settings from an earlier installation with five locations. The block ends this object
        // before install runs.
        const auto earlier = settings();
        earlier->setValue ("Number_Installed_Locations_N_", 5);
        earlier->setValue ("Installed_Location_N_4", "/earlier/five");
        earlier->setValue ("DEFAULT_IMPULSE_PATH", "/earlier/impulses");
    }
    ASSERT_TRUE (folderA.createDirectory());
    // A plain file stands where row B's folder should be, so the second row fails with "is not a
    // directory".
    ASSERT_TRUE (folderB.create());     // a file, not a folder
    EXPECT_FALSE (install ({ { folderA, audioUnit }, { folderB, vst } }, impulses));

    EXPECT_EQ (surroundings.errors, juce::StringArray (folderB.getFullPathName() + "\n is not a directory. Installation aborted"));
    const auto stored = settingsOnDisk();
    EXPECT_EQ (stored["Installed_Location_N_0"], folderA.getFullPathName());
    EXPECT_EQ (stored["Installed_Type_N_0"], "AU32_N_");
    // Row 0 was written before the failure, but the count stays 5 and slot 4 stays as it was. The
    // test expects the count and path to be written only after every row went through.
    EXPECT_EQ (stored["Number_Installed_Locations_N_"].getIntValue(), 5);
    EXPECT_EQ (stored["Installed_Location_N_4"], "/earlier/five");
    EXPECT_EQ (stored["DEFAULT_IMPULSE_PATH"], "/earlier/impulses");
    EXPECT_FALSE (manual().exists());
}

TEST_F (InstallRoadTest, GivenAMissingFolderAndYes_ThenItIsCreatedAndInstalledInto)
{
    // Two missing levels: one question covers them, and both are created.
    const auto missing = folderA.getChildFile ("deeper/still");
    EXPECT_TRUE (install ({ { missing, audioUnit } }, impulses, false));

    ASSERT_EQ (surroundings.questions.size(), 1u);
    EXPECT_EQ (surroundings.questions[0].title, "?");
    EXPECT_EQ (surroundings.questions[0].message, "The directory\n" + missing.getFullPathName() + "\n does not exist, do you want to create it?");
    EXPECT_EQ (surroundings.questions[0].buttonText, "Yes|No, abort installation");
    EXPECT_EQ (findBundleDifferences (missing, SetupPayload::auPluginZip, SetupPayload::auPluginZipSize), juce::StringArray());
}

TEST_F (InstallRoadTest, GivenAMissingFolderAndNo_ThenTheInstallationEndsWithNothingInstalled)
{
    // Answering no to the first row's question ends everything, so row B is never asked about.
    surroundings.answerYes = false;
    EXPECT_FALSE (install ({ { folderA, audioUnit }, { folderB, vst } }, impulses));

    EXPECT_EQ (surroundings.errors, juce::StringArray ("Installation aborted."));
    EXPECT_EQ (surroundings.questions.size(), 1u);
    EXPECT_FALSE (folderA.exists());
    EXPECT_FALSE (settingsOnDisk().containsKey ("Number_Installed_Locations_N_"));
}

TEST_F (InstallRoadTest, GivenAFolderThatCannotBeCreated_ThenTheInstallationEnds)
{
    // folderA is a file, so creating a folder below it must fail.
    ASSERT_TRUE (folderA.create());
    EXPECT_FALSE (install ({ { folderA.getChildFile ("below a file"), audioUnit } }, impulses));

    EXPECT_EQ (surroundings.errors, juce::StringArray ("Can't create directory, installation aborted."));
}

TEST_F (InstallRoadTest, GivenAFolderTheUserMayNotWrite_ThenTheArchiveIsRefusedWithOneBox)
{
    ASSERT_TRUE (folderA.createDirectory());

    {
        // folderA was created before the switch, so the other user cannot write into it.
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        EXPECT_FALSE (install ({ { folderA, audioUnit } }, impulses));
    }

    const auto path = folderA.getFullPathName();
    // The whole log: the missing write access is logged once, then the refusal, which is also
    // shown as the only box.
    EXPECT_EQ (surroundings.logText, path + " has no write access!\n" + "Can't write into " + path + closeOthers + "\n");
    EXPECT_EQ (surroundings.errors, juce::StringArray ("Can't write into " + path + closeOthers));
}

TEST_F (InstallRoadTest, GivenAReadOnlyFileAtAnEntrysPlace_ThenNothingOfTheArchiveIsUnpacked)
{
    const auto contents = folderA.getChildFile ("VYR2.component/Contents");
    const auto pkgInfo = contents.getChildFile ("PkgInfo");
    ASSERT_TRUE (contents.createDirectory() && pkgInfo.replaceWithText ("old"));

    // Every folder on the way is writable by anyone. Only PkgInfo, at 0444, blocks the archive.
    for (auto folder : { folderA, folderA.getChildFile ("VYR2.component"), contents })
        ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0777), 0);

    ASSERT_EQ (::chmod (pkgInfo.getFullPathName().toRawUTF8(), 0444), 0);

    {
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        EXPECT_FALSE (install ({ { folderA, audioUnit } }, impulses));
    }

    EXPECT_EQ (surroundings.lines[0], pkgInfo.getFullPathName() + " has no write access!");
    EXPECT_EQ (surroundings.errors, juce::StringArray ("Can't write into " + folderA.getFullPathName() + closeOthers));
    // MacOS is another entry of the bundle. Its absence shows the check ran before anything was
    // written.
    EXPECT_FALSE (contents.getChildFile ("MacOS").exists());
}

TEST_F (InstallRoadTest, GivenAnOrdinaryUser_ThenBundlesUnpackedWithTheArchivesPermissionsCanBeUnpackedOverAgain)
{
    ASSERT_TRUE (folderA.createDirectory());
    ASSERT_EQ (::chown (folderA.getFullPathName().toRawUTF8(), 65534, 65534), 0);

    {
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        Installation installation ({}, surroundings);

        // The second run unpacks over files that carry the archive's own permissions, and these
        // must not stop a rerun.
        for (int run = 0; run < 2; ++run)
        {
            EXPECT_TRUE (installation.installPluginZip (SetupPayload::auPluginZip, SetupPayload::auPluginZipSize, folderA)) << run;
            EXPECT_TRUE (installation.installPluginZip (SetupPayload::vstPluginZip, SetupPayload::vstPluginZipSize, folderA)) << run;
        }
    }

    EXPECT_TRUE (surroundings.errors.isEmpty());
    // Two runs times two archives give four lines, and a refusal would add more.
    EXPECT_EQ (surroundings.lines.size(), 4) << "one \"Write\" line per bundle, no refusal";
    EXPECT_EQ (findBundleDifferences (folderA, SetupPayload::auPluginZip, SetupPayload::auPluginZipSize), juce::StringArray());
    EXPECT_EQ (findBundleDifferences (folderA, SetupPayload::vstPluginZip, SetupPayload::vstPluginZipSize), juce::StringArray());
}

TEST_F (InstallRoadTest, GivenAFolderOnAFullDisk_ThenTheCutShortArchiveEndsTheInstallation)
{
    // A tmpfs of size 64 is mounted on folderA. fill takes what room is left, so the archive is
    // cut short.
    ScopedTmpfs disk (folderA, 64);
    ASSERT_TRUE (disk.isMounted());
    disk.fill();
    EXPECT_FALSE (install ({ { folderA, audioUnit } }, impulses));

    EXPECT_EQ (surroundings.errors, juce::StringArray ("Can't write into " + folderA.getFullPathName() + closeOthers));
    // The failed row is not recorded.
    EXPECT_FALSE (settingsOnDisk().containsKey ("Installed_Type_N_0"));
}

TEST_F (InstallRoadTest, GivenTheLibraryToggleOff_ThenTheImpulseFolderIsCreatedButEmpty)
{
    // No rows and no library: the nested impulse folder is still created, and a count of 0 is
    // stored.
    EXPECT_TRUE (install ({}, impulses.getChildFile ("nested"), false));

    EXPECT_TRUE (impulses.getChildFile ("nested").isDirectory());
    EXPECT_EQ (impulses.getChildFile ("nested").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (settingsOnDisk()["Number_Installed_Locations_N_"], "0");
}

TEST_F (InstallRoadTest, GivenADirectoryAtTheManualsPlace_ThenItStaysAndTwoBoxesFollow)
{
    // Creating "inside" also creates the manual's path as a folder, with a file in it that must
    // survive.
    ASSERT_TRUE (manual().getChildFile ("inside").create());
    EXPECT_FALSE (install ({}, impulses));

    EXPECT_EQ (surroundings.errors, textsOf ({ manual().getFullPathName() + " is a Directory", "Installation aborted" }));
    EXPECT_TRUE (manual().getChildFile ("inside").existsAsFile());
    // The impulse folder is not made, so the manual step comes before it.
    EXPECT_FALSE (impulses.exists());
}

TEST_F (InstallRoadTest, GivenAFifoOrADeviceAtTheManualsPlace_ThenItIsRefusedWithoutBeingOpened)
{
    const auto fifoElsewhere = temp["elsewhere.fifo"];
    ASSERT_EQ (::mkfifo (fifoElsewhere.getFullPathName().toRawUTF8(), 0644), 0);
    ASSERT_TRUE (settingsFolder().createDirectory());

    // Each case puts something at the manual's place that is not a regular file once links are
    // followed. The installer has to look at the type rather than open it.
    const std::pair<const char*, std::function<bool()>> cases[] = {
        { "a FIFO",                 [&] { return ::mkfifo (manual().getFullPathName().toRawUTF8(), 0644) == 0; } },
        { "a link to a FIFO",       [&] { return fifoElsewhere.createSymbolicLink (manual(), true); } },
        { "a link to /dev/full",    [&] { return juce::File ("/dev/full").createSymbolicLink (manual(), true); } },
    };

    ::alarm (60);   // opening a FIFO would block for good: end the test program instead

    for (auto& [name, plant] : cases)
    {
        surroundings = {};
        // Planted anew each pass, since each pass ends by deleting what is at the manual's place.
        ASSERT_TRUE (plant()) << name;

        EXPECT_FALSE (install ({}, impulses)) << name;
        EXPECT_EQ (surroundings.errors, textsOf ({ manual().getFullPathName() + " is not a regular file", "Installation aborted" })) << name;
        // Still there: the refusal leaves the FIFO or link alone.
        EXPECT_TRUE (manual().exists()) << name;
        ASSERT_TRUE (manual().deleteFile());
    }

    ::alarm (0);
}

TEST_F (InstallRoadTest, GivenALinkAtTheManualsPlace_ThenTheLinkIsReplacedAndNothingIsWrittenWhereItPoints)
{
    // One link points at an existing user file, the other at a path that does not exist yet.
    const auto usersFile = temp["elsewhere/the user's.pdf"], nowhere = temp["elsewhere/nothing yet.pdf"];
    ASSERT_TRUE (usersFile.getParentDirectory().createDirectory() && usersFile.replaceWithText ("the user's"));
    ASSERT_TRUE (settingsFolder().createDirectory());

    for (auto& destination : { usersFile, nowhere })
    {
        surroundings = {};
        // On the first pass no manual exists, and deleteFile still reports success. On later
        // passes it removes the manual the previous pass wrote.
        ASSERT_TRUE (manual().deleteFile() && destination.createSymbolicLink (manual(), false));

        EXPECT_TRUE (install ({}, impulses, false)) << destination.getFileName();
        // The link itself is replaced by a regular file. Its target is left untouched, and the
        // missing target is not created.
        EXPECT_FALSE (manual().isSymbolicLink());
        EXPECT_EQ (readFile (manual()), bytesOf (SetupPayload::manualPdf, SetupPayload::manualPdfSize));
        EXPECT_EQ (usersFile.loadFileAsString(), "the user's");
        EXPECT_FALSE (nowhere.exists());
    }
}

TEST_F (InstallRoadTest, GivenNoWriteAccessBesideTheSettings_ThenTheManualGoesToTheUserTargetAndFailsToOpen)
{
    // Settings that already hold what the installation records need no save.
    storeSettings ({ { "Number_Installed_Locations_N_", "0" }, { "DEFAULT_IMPULSE_PATH", impulses.getFullPathName() } });

    {
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        EXPECT_FALSE (install ({}, impulses));
    }

    // The log shows the user application directory was the manual's target, and the write there
    // fails with the (1) message.
    EXPECT_TRUE (surroundings.lines.contains ("Copy manual to user application directory"));
    EXPECT_EQ (surroundings.errors, textsOf ({ "Can't write (1) " + manual().getFullPathName(), "Installation aborted" }));
}

TEST_F (InstallRoadTest, GivenAnOlderManualThatCannotBeDeleted_ThenItStays)
{
    ASSERT_TRUE (settingsFolder().createDirectory() && manual().replaceWithText ("old manual"));
    // A sticky folder: root's manual cannot be removed by the user.
    ASSERT_EQ (::chmod (settingsFolder().getFullPathName().toRawUTF8(), 01777), 0);

    {
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        EXPECT_FALSE (install ({}, impulses));
    }

    EXPECT_EQ (surroundings.errors, textsOf ({ "Can't overwrite " + manual().getFullPathName() + closeOthers, "Installation aborted" }));
    EXPECT_EQ (manual().loadFileAsString(), "old manual");
}

TEST_F (InstallRoadTest, GivenAFullDiskForTheManual_ThenTheCutShortWriteIsAFailureAndAnOlderManualStays)
{
    // The settings folder is a small tmpfs, and the settings are stored on it after mounting.
    ScopedTmpfs disk (settingsFolder(), 64);
    ASSERT_TRUE (disk.isMounted());
    storeSettings ({ { "Number_Installed_Locations_N_", "0" }, { "DEFAULT_IMPULSE_PATH", impulses.getFullPathName() } });

    // First with no manual at all, then with an older one, to show that a cut-short write never
    // replaces a manual or leaves one behind.
    for (const bool withOlderManual : { false, true })
    {
        surroundings = {};

        if (withOlderManual)
        {
            ASSERT_TRUE (manual().replaceWithText ("old manual"));
        }

        // Filled after planting, so the older manual itself still fits.
        disk.fill();
        EXPECT_FALSE (install ({}, impulses));

        // No temporary copy stays behind, and an older manual keeps its bytes. The manual is
        // written aside and replaces the old one only after a whole write.
        EXPECT_EQ (surroundings.errors, textsOf ({ "Can't write (2) " + manual().getFullPathName(), "Installation aborted" }));
        EXPECT_EQ (manual().existsAsFile(), withOlderManual);
        EXPECT_EQ (manual().loadFileAsString(), withOlderManual ? "old manual" : "");
        EXPECT_EQ (settingsFolder().findChildFiles (juce::File::findFiles, false, "*.setup_tempfile").size(), 0);
        // The failure ends the run before the impulse folder is made.
        EXPECT_FALSE (impulses.exists());

        // Removing the filler files frees the disk for the next pass.
        for (auto& filler : settingsFolder().findChildFiles (juce::File::findFiles, false, "filler*"))
            filler.deleteFile();
    }
}

TEST_F (InstallRoadTest, GivenSomethingAtTheManualsTemporaryName_ThenALeftoverOrALinkGoesAndAFolderIsNamed)
{
    const auto temporary = settingsFolder().getChildFile ("VYR2_Manual.pdf.setup_tempfile");
    const auto usersFolder = temp["elsewhere/the user's folder"];
    ASSERT_TRUE (usersFolder.getChildFile ("the user's file").create().wasOk());

    // Settings that already hold what the installation records need no save.
    storeSettings ({ { "Number_Installed_Locations_N_", "0" }, { "DEFAULT_IMPULSE_PATH", impulses.getFullPathName() } });

    // An empty errors list means the installation must succeed. asNobody runs it as the other
    // user.
    struct Case
    {
        const char* name;
        std::function<bool()> plant;
        juce::StringArray errors;
        bool asNobody = false;
    };

    // A leftover file or a link there is removed with a "Delete leftover" line, and for a link it
    // is the link that goes, not what it points to. A real folder, or a leftover the user may not
    // remove, ends the installation and keeps the older manual.
    const Case cases[] = {
        { "a leftover of a killed run", [&] { return temporary.replaceWithText ("cut sh"); }, {} },
        { "a link to a folder",         [&] { return usersFolder.createSymbolicLink (temporary, false); }, {} },
        { "a folder",                   [&] { return temporary.getChildFile ("inside").create().wasOk(); },
                                        textsOf ({ temporary.getFullPathName() + " is a Directory", "Installation aborted" }) },
        // A sticky folder: root's leftover cannot be removed by the user.
        { "a leftover the user may not remove",
                                        [&] { return temporary.replaceWithText ("cut sh")
                                                  && ::chmod (settingsFolder().getFullPathName().toRawUTF8(), 01777) == 0; },
                                        textsOf ({ "Can't overwrite " + temporary.getFullPathName() + closeOthers, "Installation aborted" }),
                                        true },
    };

    for (auto& testCase : cases)
    {
        surroundings = {};
        // Each case starts from an older manual beside its planted temporary.
        ASSERT_TRUE (settingsFolder().createDirectory() && manual().replaceWithText ("old manual"));
        ASSERT_TRUE (testCase.plant()) << testCase.name;

        {
            // Empty unless the case asks for the other user. The switch ends with the block,
            // before the checks.
            std::optional<ScopedNobody> nobody;

            if (testCase.asNobody)
                nobody.emplace();

            ASSERT_TRUE (! nobody.has_value() || nobody->isActive()) << testCase.name;
            EXPECT_EQ (install ({}, impulses, false), testCase.errors.isEmpty()) << testCase.name;
        }

        EXPECT_EQ (surroundings.errors, testCase.errors) << testCase.name;
        // Checked in every case: no removal may follow the link into the user's folder.
        EXPECT_TRUE (usersFolder.getChildFile ("the user's file").existsAsFile()) << testCase.name;

        if (testCase.errors.isEmpty())
        {
            EXPECT_TRUE (surroundings.lines.contains ("Delete leftover " + temporary.getFullPathName())) << testCase.name;
            EXPECT_EQ (readFile (manual()), bytesOf (SetupPayload::manualPdf, SetupPayload::manualPdfSize)) << testCase.name;
            EXPECT_FALSE (temporary.exists() || temporary.isSymbolicLink()) << testCase.name;
        }
        else
        {
            EXPECT_EQ (manual().loadFileAsString(), "old manual") << testCase.name;
            EXPECT_TRUE (temporary.exists()) << testCase.name;
            // Clears the folder or leftover, so the next case starts with nothing at the temporary
            // name.
            ASSERT_TRUE (temporary.deleteRecursively());
        }
    }
}

TEST_F (InstallRoadTest, GivenAnOlderManual_ThenItIsReplacedByteForByte)
{
    ASSERT_TRUE (settingsFolder().createDirectory());
    // 11 characters repeated 200000 times give 2200000 bytes. A replacement that kept an old tail
    // past the new end would fail the byte comparison below.
    ASSERT_TRUE (manual().replaceWithText (juce::String::repeatedString ("old manual ", 200000)));
    EXPECT_TRUE (install ({}, impulses, false));

    EXPECT_TRUE (surroundings.lines.contains ("Delete old " + manual().getFullPathName()));
    EXPECT_EQ (readFile (manual()), bytesOf (SetupPayload::manualPdf, SetupPayload::manualPdfSize));
}

TEST_F (InstallRoadTest, GivenAFileAtTheImpulseFoldersPlace_ThenTheInstallationEndsNamingItsFullPathWithTheSystemsReason)
{
    // Files stand where the impulse folder and "~/x" would go.
    ASSERT_TRUE (impulses.replaceWithText ("in the way"));
    ASSERT_TRUE (home.getChildFile ("x").replaceWithText ("in the way"));
    const auto impulsesPath = impulses.getFullPathName();

    // As the user may write the folder, and the folder that each stands for.
    const std::pair<juce::String, juce::File> cases[] = {
        { impulsesPath,                                         impulses },
        { impulsesPath + "/",                                   impulses },
        { "~/x",                                                home.getChildFile ("x") },
        { impulses.getParentDirectory().getFullPathName() + "//./impulses", impulses },
    };

    // The trailing slash, "~" and "//./" forms must all name the same full path in the message,
    // "~" resolved against the HOME set up above.
    for (auto& [text, folder] : cases)
    {
        surroundings = {};
        EXPECT_FALSE (install ({}, ChosenFolder (text))) << text;

        const juce::String expectedStart ("Can't Create Directory " + folder.getFullPathName() + " . Installation aborted.\n");
        ASSERT_EQ (surroundings.errors.size(), 1) << text;
        EXPECT_TRUE (surroundings.errors[0].startsWith (expectedStart)) << surroundings.errors[0];
        // Whatever reason the system gives, some text must follow the fixed start.
        EXPECT_GT (surroundings.errors[0].length(), expectedStart.length()) << "the system's reason follows";
    }
}

TEST_F (InstallRoadTest, GivenAFactoryFileThatCannotBeWritten_ThenTheLaterOnesAreNotTouched)
{
    const int blocked = 3;
    const auto blockedFile = impulses.getChildFile (SetupPayload::factoryImpulseFiles[blocked].installName);
    // A folder in place of file 3 stops the copy there.
    ASSERT_TRUE (blockedFile.createDirectory());
    EXPECT_FALSE (install ({}, impulses));

    EXPECT_EQ (surroundings.errors, textsOf ({ blockedFile.getFullPathName() + " is a Directory", "Installation aborted" }));

    // Files 0 to 2 were written. File 3 is a folder, so existsAsFile is false for it, and files 4
    // onward were never reached.
    for (int i = 0; i < SetupPayload::numFactoryImpulseFiles; ++i)
        EXPECT_EQ (impulses.getChildFile (SetupPayload::factoryImpulseFiles[i].installName).existsAsFile(), i < blocked) << i;
}

TEST_F (InstallRoadTest, GivenUserPresetsInAnInstalledFactoryFile_ThenTheReinstallationKeepsThem)
{
    // A first installation puts the factory files in place before the user preset is added to file
    // 3.
    ASSERT_TRUE (install ({}, impulses));
    const auto church = impulses.getChildFile (SetupPayload::factoryImpulseFiles[3].installName);
    {
        VYR_ImpulseFile file;
        ASSERT_TRUE (file.load (church.getFullPathName()));
        file.setPreset ("My Church", "user data");
        ASSERT_TRUE (file.save (church.getFullPathName()));
    }

    EXPECT_TRUE (install ({}, impulses));

    VYR_ImpulseFile merged;
    ASSERT_TRUE (merged.load (church.getFullPathName()));
    EXPECT_EQ (merged.getPresetData ("My Church"), "user data");
    // Counting files alone: no backup or temporary copy is left beside the factory files.
    EXPECT_EQ (impulses.getNumberOfChildFiles (juce::File::findFiles), SetupPayload::numFactoryImpulseFiles);
}

//==============================================================================
// A settings file that cannot be written ends the installation as any other file does,
// and once the fault is gone a rerun records everything.
enum class SettingsFault { folderInItsPlace, fullDisk, folderWithoutWriteAccess };

class SettingsFaultTest : public InstallRoadTest,
                          public ::testing::WithParamInterface<SettingsFault>
{
protected:
    // Sets up the fault named by the parameter, runs one installation with the library and returns
    // its result. The folder planted in the settings file's place is deleted again before
    // returning.
    bool installWithTheFault()
    {
        switch (GetParam())
        {
            case SettingsFault::folderInItsPlace:
            {
                EXPECT_TRUE (settingsFolder().getChildFile ("VYR.settings").createDirectory());
                const auto result = install ({}, impulses);
                settingsFolder().getChildFile ("VYR.settings").deleteRecursively();
                return result;
            }

            case SettingsFault::fullDisk:
            {
                ScopedTmpfs disk (settingsFolder(), 64);
                EXPECT_TRUE (disk.isMounted());
                disk.fill();
                return install ({}, impulses);
            }

            case SettingsFault::folderWithoutWriteAccess:
            {
                // Created before the switch, so the other user cannot write the settings file into
                // it.
                EXPECT_TRUE (settingsFolder().createDirectory());
                ScopedNobody nobody;
                EXPECT_TRUE (nobody.isActive());
                return install ({}, impulses);
            }
        }

        // Reached only for a value outside the three named ones.
        return true;
    }
};

TEST_P (SettingsFaultTest, GivenASettingsFileThatCannotBeWritten_ThenTheInstallationFailsAndARerunRecordsIt)
{
    EXPECT_FALSE (installWithTheFault());

    EXPECT_EQ (surroundings.errors, textsOf ({ "Can't write (2) " + settingsFolder().getChildFile ("VYR.settings").getFullPathName(),
                                              "Installation aborted" }));
    // That step is never reached once the settings fail.
    EXPECT_FALSE (surroundings.lines.contains ("Copy manual to common application directory"));

    // A fresh recording and one row without the library, after the fault is gone.
    RecordingSurroundings rerun;
    ASSERT_TRUE (folderA.createDirectory());
    EXPECT_TRUE (Installation ({ { { folderA, audioUnit } }, impulses, false }, rerun).install());
    EXPECT_EQ (rerun.errors, juce::StringArray());

    const auto stored = settingsOnDisk();
    EXPECT_EQ (stored["Installed_Location_N_0"], folderA.getFullPathName());
    EXPECT_EQ (stored["Number_Installed_Locations_N_"], "1");
    EXPECT_EQ (stored["DEFAULT_IMPULSE_PATH"], impulses.getFullPathName());
}

// Gives each instance a readable suffix in the test name. An unnamed value gives an empty one.
std::string nameOf (const ::testing::TestParamInfo<SettingsFault>& fault)
{
    switch (fault.param)
    {
        case SettingsFault::folderInItsPlace:          return "FolderInItsPlace";
        case SettingsFault::fullDisk:                  return "FullDisk";
        case SettingsFault::folderWithoutWriteAccess:  return "FolderWithoutWriteAccess";
    }

    return {};
}

INSTANTIATE_TEST_SUITE_P (Faults, SettingsFaultTest,
                          ::testing::Values (SettingsFault::folderInItsPlace, SettingsFault::fullDisk,
                                             SettingsFault::folderWithoutWriteAccess),
                          nameOf);

TEST_F (InstallRoadTest, GivenAnErrorLine_ThenItIsLoggedAndShown)
{
    // Default settings: only log is called, its second argument marking an error line.
    Installation installation ({}, surroundings);

    installation.log ("first", false);
    installation.log ("second", true);

    EXPECT_EQ (surroundings.logText, "first\nsecond\n");
    EXPECT_EQ (surroundings.errors, juce::StringArray ("second"));
    // Each log call pumps once with 100, whether or not it shows an error.
    EXPECT_EQ (surroundings.pumps, std::vector<int> (2, 100));
}
