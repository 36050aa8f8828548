/*
 * Runs VYR_SetupWindow::install end to end against a RecordingHost and a temporary home folder,
 * then checks what lands on disk, what the settings file holds and which boxes, questions and log
 * lines the user would meet. Each test builds a page with makePage, optionally replaces its rows
 * and impulse folder, calls install and inspects the host's recordings. The settings are read back
 * through a separate PropertiesFile, so assertions see the file on disk rather than the page's own
 * state. Write failures are provoked by running install inside a ScopedNobody scope or against a
 * filled ScopedTmpfs.
 */
#include "InstallerTestSupport.h"
#include "RecordingHost.h"
#include "SettingsFile.h"
#include "SetupPayload.h"
#include "VYR_ImpulseFile.h"
#include "VYR_SetupWindow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace InstallerTest;

namespace
{
    // Tail of every "Can't write into" and "Can't overwrite" message; it starts with a newline, so
    // it appears as its own line in both the box and the log.
    const juce::String closeOthers ("\nClose all other audio applications and try the installation again!");
    // The type codes handed to addInstallLocation; audioUnit rows get VYR2.component and the
    // stored type "AU32_N_", vst rows get the VST bundle and "MacVST32_N_".
    constexpr int audioUnit = VYR_SetupInstallLocation::audioUnitType;
    constexpr int vst = VYR_SetupInstallLocation::vstType;

    // One install-location row to build; a row with an empty folder is skipped and takes no index
    // in the settings.
    struct Row
    {
        juce::File folder;
        int type;
    };

    // Wraps a payload array as a MemoryBlock so it compares directly with readFile's result; the
    // int size from the payload tables is cast to size_t.
    juce::MemoryBlock bytesOf (const char* data, int size)   { return { data, (size_t) size }; }
}

class InstallRoadTest : public ::testing::Test
{
protected:
    // HOME points at a fresh folder under temp, so the settings file and the manual go there
    // rather than into the real home; the overwrite flag 1 replaces any value already set.
    void SetUp() override
    {
        home = temp["home"];
        ASSERT_TRUE (home.createDirectory());
        ASSERT_EQ (::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1), 0);
        // Everything below the home folder stays reachable when a step runs as "nobody".
        ASSERT_EQ (::chmod (temp.get().getFullPathName().toRawUTF8(), 0755), 0);
    }

    // Pages are kept in an OwnedArray, so the returned reference stays valid for the whole test; a
    // page built without rows shows whatever the settings on disk restore.
    VYR_SetupWindow& makePage()
    {
        pages.add (new VYR_SetupWindow (host));
        return *pages.getLast();
    }

    // The rows restored from earlier settings are cleared together with their remove buttons
    // first, so the page holds exactly the given rows in the given order.
    VYR_SetupWindow& makePage (std::initializer_list<Row> rows, const juce::File& impulseFolder)
    {
        auto& page = makePage();
        page.removeButtons.clear();
        page.installLocations.clear();

        for (auto& row : rows)
            page.addInstallLocation (row.folder, row.type);

        // Sets the impulse folder without notifying listeners, so only the chooser's value
        // changes.
        page.impulseDirChooser->setCurrentFile (impulseFolder, false, juce::dontSendNotification);
        return page;
    }

    // The application's own settings reader; test 228 writes through it inside a block, so the
    // object is gone before install runs.
    std::unique_ptr<juce::PropertiesFile> settings() const  { return std::unique_ptr<juce::PropertiesFile> (openSettingsFile (false)); }

    /** The keys as the file on disk holds them, read by JUCE's plain settings class. */
    juce::StringPairArray settingsOnDisk() const
    {
        // doNotSave keeps this read-only view from writing the file back when it is destroyed; the
        // binary format and case-insensitive keys are how this view reads the file.
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsBinary;
        options.ignoreCaseOfKeyNames = true;
        options.doNotSave = true;
        return juce::PropertiesFile (settingsFolder().getChildFile ("VYR.settings"), options).getAllProperties();
    }

    // Lies below the HOME set in SetUp; holds VYR.settings and the common copy of the manual.
    juce::File settingsFolder() const       { return home.getChildFile ("Music/Audio Music Apps/VYR Audio Tools"); }
    juce::File manual() const               { return settingsFolder().getChildFile (SetupPayload::manualPdfInstallName); }

    // The trailing newline is trimmed first, so "a\nb\n" gives {"a", "b"} without an empty last
    // entry.
    juce::StringArray logLines (VYR_SetupWindow& page) const
    {
        return juce::StringArray::fromLines (page.logEditor->getText().trimCharactersAtEnd ("\n"));
    }

    // Only the message texts, in the order the boxes were shown.
    juce::StringArray boxMessages() const
    {
        juce::StringArray messages;
        for (auto& box : host.boxes)
            messages.add (box.message);
        return messages;
    }

    // temp is declared before every member that uses temp[...], and members are built in
    // declaration order, so those folders are named inside an existing temporary folder; none of
    // them is created here.
    TempFolder temp;
    juce::File home;
    juce::File folderA = temp["plugins A"], folderB = temp["plugins B"];
    juce::File impulses = temp["impulses"];
    // The host reports this folder as the system plug-in folder.
    RecordingHost host { temp["system plug-ins"] };
    juce::OwnedArray<VYR_SetupWindow> pages;
};

// Six keys are expected: a location and a type for each of the two rows, the row count and the
// impulse path.
TEST_F (InstallRoadTest, GivenRowsAAndB_ThenEverythingIsInstalledAndRecorded)
{
    ASSERT_TRUE (folderA.createDirectory() && folderB.createDirectory());
    auto& page = makePage ({ { folderA, audioUnit }, { folderB, vst } }, impulses);

    EXPECT_TRUE (page.install());

    EXPECT_TRUE (host.boxes.empty());
    EXPECT_EQ (findBundleDifferences (folderA, SetupPayload::auPluginZip, SetupPayload::auPluginZipSize), juce::StringArray());
    EXPECT_EQ (findBundleDifferences (folderB, SetupPayload::vstPluginZip, SetupPayload::vstPluginZipSize), juce::StringArray());
    // The audio-unit row must not also receive the VST bundle.
    EXPECT_FALSE (folderA.getChildFile ("VYR2.vst").exists());
    EXPECT_EQ (readFile (manual()), bytesOf (SetupPayload::manualPdf, SetupPayload::manualPdfSize));

    for (auto& factoryFile : SetupPayload::factoryImpulseFiles)
        EXPECT_EQ (readFile (impulses.getChildFile (factoryFile.installName)), bytesOf (factoryFile.data, factoryFile.size))
            << factoryFile.installName;

    const auto stored = settingsOnDisk();
    EXPECT_EQ (stored.size(), 6);
    EXPECT_EQ (stored["Installed_Type_N_0"], "AU32_N_");
    EXPECT_EQ (stored["Installed_Location_N_0"], folderA.getFullPathName());
    EXPECT_EQ (stored["Installed_Type_N_1"], "MacVST32_N_");
    EXPECT_EQ (stored["Installed_Location_N_1"], folderB.getFullPathName());
    EXPECT_EQ (stored["Number_Installed_Locations_N_"].getIntValue(), 2);
    EXPECT_EQ (stored["DEFAULT_IMPULSE_PATH"], impulses.getFullPathName());
}

// With the library toggle off, only the plug-in bundle and the manual produce log lines.
TEST_F (InstallRoadTest, GivenAnInstallation_ThenThePageShowsTheLogFaceAndEveryLinePumpsTheLoop)
{
    ASSERT_TRUE (folderA.createDirectory());
    auto& page = makePage ({ { folderA, audioUnit } }, impulses);
    page.copyLibraryToggle->setToggleState (false, juce::dontSendNotification);

    EXPECT_TRUE (page.install());

    EXPECT_TRUE (page.logEditor->isVisible() && page.closeButton->isVisible());
    EXPECT_FALSE (page.installButton->isVisible() || page.cancelButton->isVisible());
    EXPECT_EQ (logLines (page), textsOf ({ "Write " + folderA.getChildFile ("VYR2.component").getFullPathName(),
                                                     "Copy manual to common application directory",
                                                     "Write " + manual().getFullPathName() }));
    EXPECT_EQ (page.logEditor->getCaretPosition(), page.logEditor->getTotalNumChars());
    // Four pumps of 100 ms: one after the page switches to its log face, then one for each of the
    // three log lines.
    EXPECT_EQ (host.pumps, std::vector<int> (4, 100));     // the new face, then one per line
}

// The empty middle row is skipped, so folderB is stored at index 1 rather than 2 and the count is
// 2.
TEST_F (InstallRoadTest, GivenAnEmptyRowBetweenAAndB_ThenItTakesNoIndex)
{
    ASSERT_TRUE (folderA.createDirectory() && folderB.createDirectory());
    auto& page = makePage ({ { folderA, vst }, { {}, audioUnit }, { folderB, audioUnit } }, impulses);
    page.copyLibraryToggle->setToggleState (false, juce::dontSendNotification);

    EXPECT_TRUE (page.install());

    const auto stored = settingsOnDisk();
    EXPECT_EQ (stored["Installed_Location_N_0"], folderA.getFullPathName());
    EXPECT_EQ (stored["Installed_Type_N_0"], "MacVST32_N_");
    EXPECT_EQ (stored["Installed_Location_N_1"], folderB.getFullPathName());
    EXPECT_EQ (stored["Installed_Type_N_1"], "AU32_N_");
    EXPECT_EQ (stored["Number_Installed_Locations_N_"].getIntValue(), 2);
    EXPECT_FALSE (stored.containsKey ("Installed_Location_N_2"));
}

// The second page gets no rows, so its constructor restores them from the settings written by the
// first, in saved order and with matching toggles.
TEST_F (InstallRoadTest, GivenAFirstInstallation_ThenTheNextStartRestoresItsRows)
{
    ASSERT_TRUE (folderA.createDirectory() && folderB.createDirectory());
    auto& first = makePage ({ { folderA, vst }, { folderB, audioUnit } }, impulses);
    first.copyLibraryToggle->setToggleState (false, juce::dontSendNotification);
    ASSERT_TRUE (first.install());

    auto& next = makePage();

    ASSERT_EQ (next.installLocations.size(), 2);
    EXPECT_EQ (next.installLocations[0]->pluginDirectory->getCurrentFile(), folderA);
    EXPECT_TRUE (next.installLocations[0]->toggleVST->getToggleState());
    EXPECT_EQ (next.installLocations[1]->pluginDirectory->getCurrentFile(), folderB);
    EXPECT_TRUE (next.installLocations[1]->toggleAU->getToggleState());
    EXPECT_EQ (next.impulseDirChooser->getCurrentFile(), impulses);
}

// The settings are seeded with a count of 5 and a fifth row; folderB is a plain file, so the walk
// stops at the second row after row 0 has been stored, while the count and the impulse path keep
// their seeded values.
TEST_F (InstallRoadTest, GivenAFailureInTheRowWalk_ThenEarlierRowsAreRecordedAndTheCountAndPathKeepTheirValues)
{
    {
        const auto earlier = settings();
        earlier->setValue ("Number_Installed_Locations_N_", 5);
        earlier->setValue ("Installed_Location_N_4", "/earlier/five");
        earlier->setValue ("DEFAULT_IMPULSE_PATH", "/earlier/impulses");
    }
    ASSERT_TRUE (folderA.createDirectory());
    ASSERT_TRUE (folderB.create());     // a file, not a folder
    auto& page = makePage ({ { folderA, audioUnit }, { folderB, vst } }, impulses);

    EXPECT_FALSE (page.install());

    EXPECT_EQ (boxMessages(), juce::StringArray (folderB.getFullPathName() + "\n is not a directory. Installation aborted"));
    const auto stored = settingsOnDisk();
    EXPECT_EQ (stored["Installed_Location_N_0"], folderA.getFullPathName());
    EXPECT_EQ (stored["Installed_Type_N_0"], "AU32_N_");
    EXPECT_EQ (stored["Number_Installed_Locations_N_"].getIntValue(), 5);
    EXPECT_EQ (stored["Installed_Location_N_4"], "/earlier/five");
    EXPECT_EQ (stored["DEFAULT_IMPULSE_PATH"], "/earlier/impulses");
    // No manual shows that the failure ends the installation before the manual step.
    EXPECT_FALSE (manual().exists());
    EXPECT_TRUE (page.logEditor->isVisible() && page.closeButton->isVisible());
}

// Two folder levels are missing but only one question is asked; the default answer is yes.
TEST_F (InstallRoadTest, GivenAMissingFolderAndYes_ThenItIsCreatedAndInstalledInto)
{
    const auto missing = folderA.getChildFile ("deeper/still");
    auto& page = makePage ({ { missing, audioUnit } }, impulses);
    page.copyLibraryToggle->setToggleState (false, juce::dontSendNotification);

    EXPECT_TRUE (page.install());

    ASSERT_EQ (host.questions.size(), 1u);
    EXPECT_EQ (host.questions[0].icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (host.questions[0].title, "?");
    EXPECT_EQ (host.questions[0].message, "The directory\n" + missing.getFullPathName() + "\n does not exist, do you want to create it?");
    EXPECT_EQ (host.questions[0].buttonText, "Yes|No, abort installation");
    EXPECT_EQ (findBundleDifferences (missing, SetupPayload::auPluginZip, SetupPayload::auPluginZipSize), juce::StringArray());
}

// Neither folder exists; one question and no created folder show that the walk stops at the first
// row, and no row count is written.
TEST_F (InstallRoadTest, GivenAMissingFolderAndNo_ThenTheInstallationEndsWithNothingInstalled)
{
    host.answerYes = false;
    auto& page = makePage ({ { folderA, audioUnit }, { folderB, vst } }, impulses);

    EXPECT_FALSE (page.install());

    EXPECT_EQ (boxMessages(), juce::StringArray ("Installation aborted."));
    EXPECT_EQ (host.questions.size(), 1u);
    EXPECT_FALSE (folderA.exists());
    EXPECT_FALSE (settingsOnDisk().containsKey ("Number_Installed_Locations_N_"));
}

// folderA is a plain file, so no folder can be created below it.
TEST_F (InstallRoadTest, GivenAFolderThatCannotBeCreated_ThenTheInstallationEnds)
{
    ASSERT_TRUE (folderA.create());
    auto& page = makePage ({ { folderA.getChildFile ("below a file"), audioUnit } }, impulses);

    EXPECT_FALSE (page.install());

    EXPECT_EQ (boxMessages(), juce::StringArray ("Can't create directory, installation aborted."));
}

// The folder was created by the test's own user, so a step running as "nobody" cannot write into
// it; only the second log line becomes a box.
TEST_F (InstallRoadTest, GivenAFolderTheUserMayNotWrite_ThenTheArchiveIsRefusedWithOneBox)
{
    ASSERT_TRUE (folderA.createDirectory());
    auto& page = makePage ({ { folderA, audioUnit } }, impulses);

    {
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        EXPECT_FALSE (page.install());
    }

    const auto path = folderA.getFullPathName();
    EXPECT_EQ (page.logEditor->getText(), path + " has no write access!\n" + "Can't write into " + path + closeOthers + "\n");
    EXPECT_EQ (boxMessages(), juce::StringArray ("Can't write into " + path + closeOthers));
}

// The folders are open to everyone but PkgInfo is read-only; Contents/MacOS comes before PkgInfo
// in the archive's order, so its absence shows nothing was unpacked before the refusal.
TEST_F (InstallRoadTest, GivenAReadOnlyFileAtAnEntrysPlace_ThenNothingOfTheArchiveIsUnpacked)
{
    const auto contents = folderA.getChildFile ("VYR2.component/Contents");
    const auto pkgInfo = contents.getChildFile ("PkgInfo");
    ASSERT_TRUE (contents.createDirectory() && pkgInfo.replaceWithText ("old"));

    for (auto folder : { folderA, folderA.getChildFile ("VYR2.component"), contents })
        ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0777), 0);

    ASSERT_EQ (::chmod (pkgInfo.getFullPathName().toRawUTF8(), 0444), 0);
    auto& page = makePage ({ { folderA, audioUnit } }, impulses);

    {
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        EXPECT_FALSE (page.install());
    }

    EXPECT_EQ (logLines (page)[0], pkgInfo.getFullPathName() + " has no write access!");
    EXPECT_EQ (boxMessages(), juce::StringArray ("Can't write into " + folderA.getFullPathName() + closeOthers));
    EXPECT_FALSE (contents.getChildFile ("MacOS").exists());
}

// A small tmpfs mounted on folderA is filled, so unpacking runs out of space; the row is never
// recorded.
TEST_F (InstallRoadTest, GivenAFolderOnAFullDisk_ThenTheCutShortArchiveEndsTheInstallation)
{
    ScopedTmpfs disk (folderA, 64);
    ASSERT_TRUE (disk.isMounted());
    disk.fill();
    auto& page = makePage ({ { folderA, audioUnit } }, impulses);

    EXPECT_FALSE (page.install());

    EXPECT_EQ (boxMessages(), juce::StringArray ("Can't write into " + folderA.getFullPathName() + closeOthers));
    EXPECT_FALSE (settingsOnDisk().containsKey ("Installed_Type_N_0"));
}

// No rows and no library copy: the nested impulse folder is still created, left empty, and the
// count is stored as "0".
TEST_F (InstallRoadTest, GivenTheLibraryToggleOff_ThenTheImpulseFolderIsCreatedButEmpty)
{
    auto& page = makePage ({}, impulses.getChildFile ("nested"));
    page.copyLibraryToggle->setToggleState (false, juce::dontSendNotification);

    EXPECT_TRUE (page.install());

    EXPECT_TRUE (impulses.getChildFile ("nested").isDirectory());
    EXPECT_EQ (impulses.getChildFile ("nested").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (settingsOnDisk()["Number_Installed_Locations_N_"], "0");
}

// A directory stands where the manual goes; it and its content stay, and the missing impulse
// folder shows that the library step never ran.
TEST_F (InstallRoadTest, GivenADirectoryAtTheManualsPlace_ThenItStaysAndTwoBoxesFollow)
{
    ASSERT_TRUE (manual().getChildFile ("inside").create());
    auto& page = makePage ({}, impulses);

    EXPECT_FALSE (page.install());

    EXPECT_EQ (boxMessages(), textsOf ({ manual().getFullPathName() + " is a Directory", "Installation aborted" }));
    EXPECT_TRUE (manual().getChildFile ("inside").existsAsFile());
    EXPECT_FALSE (impulses.exists());
}

// As "nobody" the common folder is not writable, so the log shows the fall-back to the user
// application directory, and writing there fails with "(1)".
TEST_F (InstallRoadTest, GivenNoWriteAccessBesideTheSettings_ThenTheManualGoesToTheUserTargetAndFailsToOpen)
{
    auto& page = makePage ({}, impulses);

    {
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        EXPECT_FALSE (page.install());
    }

    EXPECT_TRUE (logLines (page).contains ("Copy manual to user application directory"));
    EXPECT_EQ (boxMessages(), textsOf ({ "Can't write (1) " + manual().getFullPathName(), "Installation aborted" }));
}

// In a sticky folder "nobody" may create files but may not delete the test user's manual, so the
// old content must survive.
TEST_F (InstallRoadTest, GivenAnOlderManualThatCannotBeDeleted_ThenItStays)
{
    ASSERT_TRUE (settingsFolder().createDirectory() && manual().replaceWithText ("old manual"));
    // A sticky folder: root's manual cannot be removed by the user.
    ASSERT_EQ (::chmod (settingsFolder().getFullPathName().toRawUTF8(), 01777), 0);
    auto& page = makePage ({}, impulses);

    {
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        EXPECT_FALSE (page.install());
    }

    EXPECT_EQ (boxMessages(), textsOf ({ "Can't overwrite " + manual().getFullPathName() + closeOthers, "Installation aborted" }));
    EXPECT_EQ (manual().loadFileAsString(), "old manual");
}

// The settings folder is a filled tmpfs, so the manual write is cut short and reported as "(2)";
// the impulse folder is never created.
TEST_F (InstallRoadTest, GivenAFullDiskForTheManual_ThenTheCutShortWriteIsAFailure)
{
    ScopedTmpfs disk (settingsFolder(), 64);
    ASSERT_TRUE (disk.isMounted());
    disk.fill();
    auto& page = makePage ({}, impulses);

    EXPECT_FALSE (page.install());

    EXPECT_EQ (boxMessages(), textsOf ({ "Can't write (2) " + manual().getFullPathName(), "Installation aborted" }));
    EXPECT_FALSE (impulses.exists());
}

// 11 characters × 200000 = 2,200,000 characters of old text; readFile compares whole contents, so
// any leftover old bytes would show.
TEST_F (InstallRoadTest, GivenAnOlderManual_ThenItIsReplacedByteForByte)
{
    ASSERT_TRUE (settingsFolder().createDirectory());
    ASSERT_TRUE (manual().replaceWithText (juce::String::repeatedString ("old manual ", 200000)));
    auto& page = makePage ({}, impulses);
    page.copyLibraryToggle->setToggleState (false, juce::dontSendNotification);

    EXPECT_TRUE (page.install());

    EXPECT_TRUE (logLines (page).contains ("Delete old " + manual().getFullPathName()));
    EXPECT_EQ (readFile (manual()), bytesOf (SetupPayload::manualPdf, SetupPayload::manualPdfSize));
}

// A plain file blocks the impulse folder; the message must start with the fixed text and be longer
// than text plus path, so the system's reason follows it.
TEST_F (InstallRoadTest, GivenAFileAtTheImpulseFoldersPlace_ThenTheInstallationEndsWithTheSystemsReason)
{
    ASSERT_TRUE (impulses.replaceWithText ("in the way"));
    auto& page = makePage ({}, impulses);

    EXPECT_FALSE (page.install());

    ASSERT_EQ (host.boxes.size(), 1u);
    EXPECT_TRUE (host.boxes[0].message.startsWith ("Can't Create Directory " + impulses.getFullPathName() + " . Installation aborted.\n"));
    EXPECT_GT (host.boxes[0].message.length(), juce::String ("Can't Create Directory  . Installation aborted.\n").length() + impulses.getFullPathName().length());
}

// Index 3 is blocked by a directory; files 0 to 2 must exist and no later file may be written.
TEST_F (InstallRoadTest, GivenAFactoryFileThatCannotBeWritten_ThenTheLaterOnesAreNotTouched)
{
    const int blocked = 3;
    const auto blockedFile = impulses.getChildFile (SetupPayload::factoryImpulseFiles[blocked].installName);
    ASSERT_TRUE (blockedFile.createDirectory());
    auto& page = makePage ({}, impulses);

    EXPECT_FALSE (page.install());

    EXPECT_EQ (boxMessages(), textsOf ({ blockedFile.getFullPathName() + " is a Directory", "Installation aborted" }));

    for (int i = 0; i < SetupPayload::numFactoryImpulseFiles; ++i)
        EXPECT_EQ (impulses.getChildFile (SetupPayload::factoryImpulseFiles[i].installName).existsAsFile(), i < blocked) << i;
}

// The user's preset is added to factory file 3 after the first installation; after the second, the
// preset survives and the folder holds no more files than the factory set.
TEST_F (InstallRoadTest, GivenUserPresetsInAnInstalledFactoryFile_ThenTheReinstallationKeepsThem)
{
    auto& first = makePage ({}, impulses);
    ASSERT_TRUE (first.install());
    const auto church = impulses.getChildFile (SetupPayload::factoryImpulseFiles[3].installName);
    {
        VYR_ImpulseFile file;
        ASSERT_TRUE (file.load (church.getFullPathName()));
        file.setPreset ("My Church", "user data");
        ASSERT_TRUE (file.save (church.getFullPathName()));
    }

    auto& second = makePage ({}, impulses);
    EXPECT_TRUE (second.install());

    VYR_ImpulseFile merged;
    ASSERT_TRUE (merged.load (church.getFullPathName()));
    EXPECT_EQ (merged.getPresetData ("My Church"), "user data");
    EXPECT_EQ (impulses.getNumberOfChildFiles (juce::File::findFiles), SetupPayload::numFactoryImpulseFiles);
}

// Each logged line reaches the editor and pumps the loop for 100 ms; an error line is also shown
// as a warning box titled "!" with no button text.
TEST_F (InstallRoadTest, GivenAnErrorLine_ThenItIsLoggedAndShownInAWarningBox)
{
    auto& page = makePage();

    page.log ("first", false);
    page.log ("second", true);

    EXPECT_EQ (page.logEditor->getText(), "first\nsecond\n");
    ASSERT_EQ (host.boxes.size(), 1u);
    EXPECT_EQ (host.boxes[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (host.boxes[0].title, "!");
    EXPECT_EQ (host.boxes[0].message, "second");
    EXPECT_EQ (host.boxes[0].buttonText, "");
    EXPECT_EQ (host.pumps, std::vector<int> (2, 100));
}
