/*
 * Checks the setup page's layout, its starting state, its scrolling list of install-location rows
 * and what its buttons do. Each test builds a fresh page over a RecordingHost inside a
 * TemporaryHome and reaches the page's parts through view(). Clicks go through click(), and their
 * effects are read back from the page's children and from the host's quit counters and recorded
 * message boxes. A new page shows two rows, so counts in these tests start from two.
 */
#include "AppTestSupport.h"
#include "VYR_SetupWindow.h"

using namespace AppTest;

class SetupPageTest : public ::testing::Test
{
protected:
    // Must be called before rowsContent() or rowFolders(), which dereference page; calling it
    // again replaces the earlier page.
    VYR_SetupWindow& makePage()
    {
        page = std::make_unique<VYR_SetupWindow> (host);
        return *page;
    }

    // The component scrolled by the viewport holds the rows, so its height is what tells whether a
    // scrollbar is needed.
    juce::Component& rowsContent() { return *view (*page).viewport->getViewedComponent(); }

    // Gives each row's folder text in row order, so a test can compare the rows before and after
    // an action.
    juce::StringArray rowFolders() const
    {
        juce::StringArray folders;

        for (auto* row : view (*page).installLocations)
            folders.add (row->pluginDirectory->getCurrentFileText());

        return folders;
    }

    TemporaryHome home;
    RecordingHost host;
    // Declared after host, so the page is destroyed before the host it was built with.
    std::unique_ptr<VYR_SetupWindow> page;
};

TEST_F (SetupPageTest, ChildrenFollowTheirTableInCreationAndZOrder)
{
    auto& p = makePage();

    // The order of the table is the expected child index, which is also the z-order, from back to
    // front.
    struct Child { juce::Component* component; const char* name; juce::String text; juce::Rectangle<int> bounds; };
    // Close and install share the bounds {456, 576, 216, 24}, so only one of them is meant to show
    // at a time. The hidden log editor covers most of the page.
    const Child table[] = {
        { view (p).groupLocations,    "new groupComponent", view (p).groupLocations->getText(),  { 8, 96, 664, 288 } },
        { view (p).scanButton,        "new button",         view (p).scanButton->getButtonText(), { 24, 344, 192, 24 } },
        { view (p).closeButton,       "new button",         view (p).closeButton->getButtonText(), { 456, 576, 216, 24 } },
        { view (p).groupImpulseDir,   "new group",          view (p).groupImpulseDir->getText(), { 8, 392, 664, 72 } },
        { view (p).versionLabel,      "new label",          view (p).versionLabel->getText(),    { 168, 47, 160, 32 } },
        { view (p).groupLibrary,      "new group",          view (p).groupLibrary->getText(),    { 8, 488, 664, 72 } },
        { view (p).installButton,     "new button",         view (p).installButton->getButtonText(), { 456, 576, 216, 24 } },
        { view (p).cancelButton,      "new button",         view (p).cancelButton->getButtonText(), { 16, 576, 78, 24 } },
        { view (p).impulseDirChooser, "new component",      {},                            { 24, 416, 632, 32 } },
        { view (p).viewport,          "new viewport",       {},                            { 24, 120, 632, 216 } },
        { view (p).addDirButton,      "new button",         view (p).addDirButton->getButtonText(), { 504, 344, 150, 24 } },
        { view (p).copyLibraryToggle, "new toggle button",  view (p).copyLibraryToggle->getButtonText(), { 24, 512, 376, 24 } },
        { view (p).logEditor,         "new text editor",    view (p).logEditor->getText(),       { 8, 80, 664, 488 } },
    };
    // Kept parallel to the table. The chooser and the viewport carry no text, and the log editor
    // starts empty.
    const char* texts[] = { "1. Choose VYR Plugin Locations", "DAW plugin directory scan", "Close",
                            "2. Default Impulse-File Directory", "Install Version 2.4.15", "3. Impulse Response Library",
                            "Install", "Cancel", "", "", "add directory",
                            "3. Copy impulse response library to default location", "" };

    // ASSERT rather than EXPECT, so the loop below never indexes past the children when the count
    // is wrong.
    ASSERT_EQ (p.getNumChildComponents(), 13);

    for (int i = 0; i < 13; ++i)
    {
        // Several children share a name such as "new button", so the expected text and bounds are
        // what tell them apart in a failure.
        SCOPED_TRACE (table[i].name);
        EXPECT_EQ (p.getChildComponent (i), table[i].component);
        EXPECT_EQ (table[i].component->getName(), table[i].name);
        EXPECT_EQ (table[i].text, texts[i]);
        EXPECT_EQ (table[i].component->getBounds(), table[i].bounds);
    }

    EXPECT_EQ (p.getWidth(), 680);
    EXPECT_EQ (p.getHeight(), 620);
    // The banner lies across the top 150 rows, from edge to edge, on the page's own background.
    const auto snapshot = p.createComponentSnapshot (p.getLocalBounds());
    const juce::Colour background (0xff303c6e);
    // Pixel (0, 149) is the banner's last row at its left edge, and (679, 0) is its top-right
    // corner. Pixel (4, 150) is the first row below the banner.
    EXPECT_NE (snapshot.getPixelAt (0, 149), background);
    EXPECT_NE (snapshot.getPixelAt (679, 0), background);
    EXPECT_EQ (snapshot.getPixelAt (4, 150), background);
}

TEST_F (SetupPageTest, StartsInTheChoosingStateWithAReadableLog)
{
    auto& p = makePage();

    EXPECT_TRUE (view (p).copyLibraryToggle->getToggleState());
    // Close, log and scan are hidden, while install and cancel are shown. This keeps the shared
    // spot of close and install unambiguous.
    EXPECT_FALSE (view (p).closeButton->isVisible());
    EXPECT_FALSE (view (p).logEditor->isVisible());
    EXPECT_FALSE (view (p).scanButton->isVisible());
    EXPECT_TRUE (view (p).installButton->isVisible());
    EXPECT_TRUE (view (p).cancelButton->isVisible());
    EXPECT_TRUE (view (p).logEditor->isReadOnly());
    EXPECT_TRUE (view (p).logEditor->isMultiLine());
    EXPECT_EQ (view (p).logEditor->findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (view (p).logEditor->findColour (juce::TextEditor::textColourId), juce::Colour (0xff000000))
        << "dark text on the white log";
    EXPECT_EQ (view (p).installButton->findColour (juce::TextButton::buttonColourId), juce::Colour (0xff6969ff));
}

TEST_F (SetupPageTest, AddingAFolderThatARowShowsIgnoresTheCaseOfAsciiLettersOnly)
{
    auto& p = makePage();
    const auto heightBefore = rowsContent().getHeight();

    // This path differs from the first default row only in the case of ASCII letters, so it is
    // refused with false, and neither the row count nor the content height changes.
    EXPECT_FALSE (p.addInstallLocation (home["library/audio/PLUG-INS/components"], 2));
    EXPECT_EQ (view (p).installLocations.size(), 2);
    EXPECT_EQ (rowsContent().getHeight(), heightBefore);

    EXPECT_TRUE (p.addInstallLocation (home["\xc3\x89t\xc3\xa9"], 2));      // "Été"
    // "Été" and "été" differ only outside ASCII, so both are added, which makes four rows.
    EXPECT_TRUE (p.addInstallLocation (home["\xc3\xa9t\xc3\xa9"], 2));      // "été": not an ASCII letter
    // This differs from the row added just above only in 't' against 'T', so it is refused even
    // though its type, 1, differs from that row's type, 2. The type plays no part in the duplicate
    // check.
    EXPECT_FALSE (p.addInstallLocation (home["\xc3\xa9T\xc3\xa9"], 1));
    EXPECT_EQ (view (p).installLocations.size(), 4);
}

TEST_F (SetupPageTest, TheRowTypeChoosesTheToggleAndTheRadioPairKeepsOneOn)
{
    auto& p = makePage();
    // Type 7 is neither 1 nor 2, so the row starts with both toggles off.
    p.addInstallLocation (home["other"], 7);
    auto& row = *view (p).installLocations.getLast();

    EXPECT_FALSE (row.toggleAU->getToggleState());
    EXPECT_FALSE (row.toggleVST->getToggleState());

    // VST goes on, then AU goes on and turns VST off, and a second click on AU leaves it on.
    // Clicking the toggle that is already on does not clear the pair.
    click (*row.toggleVST);
    click (*row.toggleAU);
    click (*row.toggleAU);
    EXPECT_TRUE (row.toggleAU->getToggleState());
    EXPECT_FALSE (row.toggleVST->getToggleState());
    // As the third row it sits at y 80, which is 2 × 40. The folder field starts at 160 and is 372
    // wide, so it ends at the row's width of 532.
    EXPECT_EQ (row.getBounds(), juce::Rectangle<int> (1, 80, 532, 30));
    EXPECT_EQ (row.toggleVST->getBounds(), juce::Rectangle<int> (80, 0, 78, 30));
    EXPECT_EQ (row.pluginDirectory->getBounds(), juce::Rectangle<int> (160, 0, 372, 30));
}

TEST_F (SetupPageTest, EachAddDirectoryClickAddsAnEmptyAudioUnitRow)
{
    auto& p = makePage();

    click (*view (p).addDirButton);
    click (*view (p).addDirButton);

    // ASSERT guards the indexing below. The two clicks add rows 2 and 3 after the defaults.
    ASSERT_EQ (view (p).installLocations.size(), 4);
    EXPECT_EQ (rowFolders()[2], "");
    EXPECT_EQ (rowFolders()[3], "");
    EXPECT_TRUE (view (p).installLocations[3]->toggleAU->getToggleState());
    EXPECT_FALSE (view (p).installLocations[3]->hasFolder());
}

TEST_F (SetupPageTest, RowsStackAtAPitchOfFortyAndASixthRowBringsTheScrollbar)
{
    auto& p = makePage();
    p.addInstallLocation (home["c"], 1);
    p.addInstallLocation (home["d"], 2);
    p.addInstallLocation (home["e"], 1);

    // Five rows at 40 each give 200, which fits the viewport's height of 216, so no scrollbar
    // shows.
    EXPECT_EQ (rowsContent().getHeight(), 200);
    EXPECT_FALSE (view (p).viewport->getVerticalScrollBar().isVisible());
    // The fifth row's remove button sits 5 below its row, at y 165 = 4 × 40 + 5.
    EXPECT_EQ (view (p).removeButtons[4]->getBounds(), juce::Rectangle<int> (552, 165, 55, 20));

    p.addInstallLocation (home["f"], 2);

    // Six rows give 240, which is more than 216, so the vertical scrollbar appears.
    EXPECT_EQ (rowsContent().getHeight(), 240);
    EXPECT_TRUE (view (p).viewport->getVerticalScrollBar().isVisible());
    EXPECT_FALSE (view (p).viewport->getHorizontalScrollBar().isVisible());

    for (int i = 0; i < view (p).installLocations.size(); ++i)
    {
        EXPECT_EQ (view (p).installLocations[i]->getPosition(), juce::Point<int> (1, 40 * i));
        EXPECT_EQ (view (p).removeButtons[i]->getButtonText(), "remove");
        EXPECT_EQ (view (p).removeButtons[i]->getName(), "Delete Button");
    }
}

TEST_F (SetupPageTest, RemoveDeletesItsRowAndTheLaterRowsMoveUp)
{
    auto& p = makePage();
    p.addInstallLocation (home["third"], 2);
    // The pointer is kept to show that the same row object moves up, rather than a new one being
    // made.
    auto* third = view (p).installLocations[2];

    // Removing index 1 shifts the third row to index 1, at y 40, with its button at y 45.
    click (*view (p).removeButtons[1]);

    ASSERT_EQ (view (p).installLocations.size(), 2);
    ASSERT_EQ (view (p).removeButtons.size(), 2);
    EXPECT_EQ (view (p).installLocations[1], third);
    EXPECT_EQ (third->getY(), 40);
    EXPECT_EQ (view (p).removeButtons[1]->getY(), 45);
    // The content keeps the 120 it had with three rows, because removal moves rows up without
    // shrinking it.
    EXPECT_EQ (rowsContent().getHeight(), 120);

    click (*view (p).removeButtons[0]);
    click (*view (p).removeButtons[0]);

    EXPECT_TRUE (view (p).installLocations.isEmpty());
    EXPECT_TRUE (view (p).removeButtons.isEmpty());
    EXPECT_EQ (rowsContent().getNumChildComponents(), 0);
    EXPECT_EQ (rowsContent().getHeight(), 120);
    // Removing the last row raises no message box. Only install complains about an empty list.
    EXPECT_TRUE (host.boxes.empty());
}

TEST_F (SetupPageTest, InstallWithoutRowsAsksForADirectoryAndChangesNothing)
{
    auto& p = makePage();
    // Index 0 is removed twice, which clears both default rows.
    click (*view (p).removeButtons[0]);
    click (*view (p).removeButtons[0]);

    click (*view (p).installButton);

    ASSERT_EQ (host.boxes.size(), 1u);
    EXPECT_EQ (host.boxes[0].icon, juce::MessageBoxIconType::InfoIcon);
    EXPECT_EQ (host.boxes[0].title, "");
    EXPECT_EQ (host.boxes[0].message, "No directory for plugin installation defined. Please use the button \"add directory\".");
    EXPECT_EQ (host.boxes[0].buttonText, "");
    // Still in the choosing state: the install button stays visible and the log stays hidden.
    EXPECT_TRUE (view (p).installButton->isVisible());
    EXPECT_FALSE (view (p).logEditor->isVisible());
}

TEST_F (SetupPageTest, CloseAndCancelAskTheApplicationToQuit)
{
    auto& p = makePage();

    click (*view (p).cancelButton);
    EXPECT_EQ (host.quitRequests, 1);

    // Close starts hidden, so it is shown here before it is clicked.
    view (p).closeButton->setVisible (true);
    click (*view (p).closeButton);
    EXPECT_EQ (host.quitRequests, 2);
    // Both buttons count as quit requests, and neither quits directly.
    EXPECT_EQ (host.directQuits, 0);
}

TEST_F (SetupPageTest, TheScanButtonAndTheLibraryTickBoxChangeNothingElse)
{
    auto& p = makePage();
    const auto foldersBefore = rowFolders();

    // Scan is clicked even though it starts hidden. The tick box flips from its default on to off.
    click (*view (p).scanButton);
    click (*view (p).copyLibraryToggle);

    EXPECT_FALSE (view (p).copyLibraryToggle->getToggleState());
    EXPECT_EQ (rowFolders(), foldersBefore);
    EXPECT_TRUE (host.boxes.empty());
    EXPECT_EQ (host.quitRequests, 0);
    EXPECT_TRUE (view (p).installButton->isVisible());
}
