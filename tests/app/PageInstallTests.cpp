/*
 * Runs the setup page's installation under a temporary home with a recording host. The tests check
 * the page's face (which buttons show), its log lines, the boxes and questions it raises, the
 * pumps of the message loop, what the settings file records, and what a later page restores.
 * makePage with rows first clicks away every remove button and then adds the given rows. It also
 * sets the impulse folder and turns the library copy off, without notifying listeners, so each
 * test starts from known choices.
 */
#include "AppTestSupport.h"
#include "SettingsFile.h"
#include "SetupPayload.h"

#include <sys/stat.h>

using namespace AppTest;

// The page as the installation's surroundings: its face, its log, its boxes.
class PageInstallTest : public ::testing::Test
{
protected:
    VYR_SetupWindow& makePage (std::initializer_list<std::pair<juce::File, int>> rows, const juce::File& impulseFolder)
    {
        // A view is taken anew for each step below, because the rows change between them.
        auto& page = makePage();

        for (auto* button : view (page).removeButtons)
            click (*button);

        for (auto& [folder, type] : rows)
            page.addInstallLocation (folder, type);

        view (page).impulseDirChooser->setCurrentFile (impulseFolder, false, juce::dontSendNotification);
        view (page).copyLibraryToggle->setToggleState (false, juce::dontSendNotification);
        return page;
    }

    VYR_SetupWindow& makePage()
    {
        // Pages are owned by the fixture and live until it ends.
        pages.add (new VYR_SetupWindow (host));
        return *pages.getLast();
    }

    juce::StringArray logLines (VYR_SetupWindow& page) const
    {
        // The trailing newline is trimmed first, so "first\nsecond\n" gives two lines, not three.
        return juce::StringArray::fromLines (view (page).logEditor->getText().trimCharactersAtEnd ("\n"));
    }

    juce::File manual() const   { return home["Music/Audio Music Apps/VYR Audio Tools"].getChildFile (SetupPayload::manualPdfInstallName); }

    // home comes first among the members because the folders below are built from it.
    TemporaryHome home;
    juce::File folderA = home["plugins A"], folderB = home["plugins B"];
    juce::File impulses = home["impulses"];
    RecordingHost host;
    // Declared last, so the pages are destroyed before the host they were built with and before
    // the temporary home.
    juce::OwnedArray<VYR_SetupWindow> pages;
};

TEST_F (PageInstallTest, GivenAnInstallation_ThenThePageShowsTheLogFaceAndEveryLinePumpsTheLoop)
{
    ASSERT_TRUE (folderA.createDirectory());
    auto& page = makePage ({ { folderA, VYR_SetupInstallLocation::audioUnitType } }, impulses);
    // Clears the pumps made while the page was built, so only the installation's pumps are
    // compared.
    host.pumps.clear();

    EXPECT_TRUE (page.install());

    auto p = view (page);
    EXPECT_TRUE (p.logEditor->isVisible() && p.closeButton->isVisible());
    EXPECT_FALSE (p.installButton->isVisible() || p.cancelButton->isVisible());
    EXPECT_EQ (logLines (page), textsOf ({ "Write " + folderA.getChildFile ("VYR2.component").getFullPathName(),
                                           "Copy manual to common application directory",
                                           "Write " + manual().getFullPathName() }));
    // The caret sits at the end of the log, after its last line.
    EXPECT_EQ (p.logEditor->getCaretPosition(), p.logEditor->getTotalNumChars());
    // Four pumps of 100 ms: one for the new face and one for each of the three log lines.
    EXPECT_EQ (host.pumps, std::vector<int> (4, 100));     // the new face, then one per line
}

TEST_F (PageInstallTest, GivenChangesDeliveredWhileTheNewFaceIsPainted_ThenTheInstallationKeepsTheChoicesOfTheClick)
{
    ASSERT_TRUE (folderA.createDirectory() && folderB.createDirectory());
    auto& page = makePage ({ { folderA, VYR_SetupInstallLocation::vstType } }, impulses);
    auto p = view (page);

    // Runs on the first pump, as if the user changed every choice while the new face is painted.
    host.duringPump = [&]
    {
        // Cleared first, so later pumps make no further changes.
        host.duringPump = nullptr;
        p.installLocations[0]->pluginDirectory->setCurrentFile (folderB, false, juce::dontSendNotification);
        p.impulseDirChooser->setCurrentFile (home["elsewhere"], false, juce::dontSendNotification);
        p.copyLibraryToggle->setToggleState (true, juce::dontSendNotification);
    };

    EXPECT_TRUE (page.install());

    const std::unique_ptr<SafePropertiesFile> settings (openSettingsFile (false));
    // The settings, the written bundle and the untouched folders all show the choices made at the
    // click: folderA, the impulses folder and no library copy.
    EXPECT_EQ (settings->getValue ("Installed_Location_N_0"), folderA.getFullPathName());
    EXPECT_EQ (settings->getValue ("DEFAULT_IMPULSE_PATH"), impulses.getFullPathName());
    EXPECT_TRUE (folderA.getChildFile ("VYR2.vst").isDirectory());
    EXPECT_FALSE (folderB.getChildFile ("VYR2.vst").exists());
    EXPECT_FALSE (home["elsewhere"].exists());
    EXPECT_EQ (impulses.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << "the library was off at the click";
}

TEST_F (PageInstallTest, GivenAFailedInstallation_ThenThePageKeepsItsInstallingFace)
{
    // A plain file where a folder is expected makes the installation fail.
    ASSERT_TRUE (folderA.create());     // a file, not a folder
    auto& page = makePage ({ { folderA, VYR_SetupInstallLocation::vstType } }, impulses);

    EXPECT_FALSE (page.install());

    auto p = view (page);
    EXPECT_TRUE (p.logEditor->isVisible() && p.closeButton->isVisible());
    EXPECT_FALSE (p.installButton->isVisible() || p.cancelButton->isVisible());
}

TEST_F (PageInstallTest, GivenAMissingFolder_ThenThePageAsksInAQuestionBox)
{
    const auto missing = folderA.getChildFile ("deeper");
    auto& page = makePage ({ { missing, VYR_SetupInstallLocation::audioUnitType } }, impulses);
    // The question is declined, so the installation stops with false after asking once.
    host.answerYes = false;

    EXPECT_FALSE (page.install());

    ASSERT_EQ (host.questions.size(), 1u);
    EXPECT_EQ (host.questions[0].icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (host.questions[0].title, "?");
    EXPECT_EQ (host.questions[0].buttonText, "Yes|No, abort installation");
}

TEST_F (PageInstallTest, GivenAFirstInstallation_ThenTheNextStartRestoresItsRows)
{
    ASSERT_TRUE (folderA.createDirectory() && folderB.createDirectory());
    auto& first = makePage ({ { folderA, VYR_SetupInstallLocation::vstType },
                              { folderB, VYR_SetupInstallLocation::audioUnitType } }, impulses);
    ASSERT_TRUE (first.install());

    // A new page built after the installation reads back both rows in order, with their folders
    // and types, and the impulse folder.
    auto next = view (makePage());

    ASSERT_EQ (next.installLocations.size(), 2);
    EXPECT_EQ (next.installLocations[0]->pluginDirectory->getCurrentFile(), folderA);
    EXPECT_TRUE (next.installLocations[0]->toggleVST->getToggleState());
    EXPECT_EQ (next.installLocations[1]->pluginDirectory->getCurrentFile(), folderB);
    EXPECT_TRUE (next.installLocations[1]->toggleAU->getToggleState());
    EXPECT_EQ (next.impulseDirChooser->getCurrentFile(), impulses);
}

TEST_F (PageInstallTest, GivenASettingsFileThatCannotBeWritten_ThenInstallShowsTheFailureAndNeverSuccess)
{
    const auto settingsFile = home["Music/Audio Music Apps/VYR Audio Tools/VYR.settings"];
    // A folder in place of the settings file means it cannot be written.
    ASSERT_TRUE (folderA.createDirectory() && settingsFile.createDirectory());
    auto& page = makePage ({ { folderA, VYR_SetupInstallLocation::audioUnitType } }, impulses);
    host.boxes.clear();

    // Clicked through the button rather than install(), so the boxes come from the click's own
    // handling.
    click (*view (page).installButton);

    juce::StringArray shown;

    for (auto& box : host.boxes)
        shown.add (box.message);

    // Exactly these two messages are expected, in this order, with no success box.
    EXPECT_EQ (shown, textsOf ({ "Can't write (2) " + settingsFile.getFullPathName(), "Installation aborted" }));
}

TEST_F (PageInstallTest, GivenAnErrorLine_ThenItIsLoggedAndShownInAWarningBox)
{
    auto& page = makePage();
    host.pumps.clear();

    page.log ("first", false);
    // Only the line flagged as an error raises a warning box, but each line pumps the loop once.
    page.log ("second", true);

    EXPECT_EQ (view (page).logEditor->getText(), "first\nsecond\n");
    ASSERT_EQ (host.boxes.size(), 1u);
    EXPECT_EQ (host.boxes[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (host.boxes[0].title, "!");
    EXPECT_EQ (host.boxes[0].message, "second");
    EXPECT_EQ (host.boxes[0].buttonText, "");
    EXPECT_EQ (host.pumps, std::vector<int> (2, 100));
}

TEST_F (PageInstallTest, GivenAClearedImpulseFolderField_ThenNothingLandsInTheWorkingDirectoryNorIsItRecorded)
{
    const auto working = home["working"];
    const auto previous = juce::File::getCurrentWorkingDirectory();
    // Makes the working directory a folder of its own, so anything created relative to it would
    // show there.
    ASSERT_TRUE (working.createDirectory() && working.setAsCurrentWorkingDirectory());
    ASSERT_TRUE (folderA.createDirectory());

    auto& page = makePage ({ { folderA, VYR_SetupInstallLocation::vstType } }, impulses);
    view (page).copyLibraryToggle->setToggleState (true, juce::dontSendNotification);

    // The user empties the field, as with the keyboard.
    for (auto* child : view (page).impulseDirChooser->getChildren())
        if (auto* field = dynamic_cast<juce::ComboBox*> (child))
            field->setText ({}, juce::dontSendNotification);

    // Checks that the field really reads empty before installing.
    ASSERT_EQ (view (page).impulseDirChooser->getCurrentFileText(), "");
    EXPECT_FALSE (page.install());
    // Restored before the assertions below, so a failing ASSERT cannot leave the process in the
    // temporary folder.
    previous.setAsCurrentWorkingDirectory();

    ASSERT_FALSE (host.boxes.empty());
    EXPECT_EQ (host.boxes.back().message, "Can't Create Directory  . Installation aborted.\nNot a full path");
    // Nothing is created in the working directory, and no impulse path is recorded in the
    // settings.
    EXPECT_EQ (working.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_FALSE (std::unique_ptr<SafePropertiesFile> (openSettingsFile (false))->containsKey ("DEFAULT_IMPULSE_PATH"));
}
