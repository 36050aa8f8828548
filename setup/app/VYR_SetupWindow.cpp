/*
 * Builds the setup page, runs its start-up sequence, and on Install hands the user's choices to an
 * Installation built with the page itself, which offers log lines, error boxes, folder questions
 * and message pumping. The constructor creates every child and sizes the page so the viewport has
 * its width, hides the installing face, then reads the settings, runs the agreement, refuses
 * earlier bundles and restores the folder rows. Rows and their remove buttons live in two owned
 * arrays kept index for index inside the viewport's viewed component. Adding or removing a row
 * always changes both arrays, and layoutLocationRows places both by index.
 */
#include "VYR_SetupWindow.h"

#include "SettingsFile.h"
#include "SetupPaths.h"
#include "SetupPayload.h"
#include "VYR_SetupWindowEULA.h"
#include "VyrVersion.h"

#include <set>

namespace
{
    constexpr int pageWidth = 680;
    constexpr int pageHeight = 620;
    // Each row sits 40 pixels below the one before it; with 30-pixel rows this leaves a 10-pixel
    // gap, and the viewed component is 40 times the row count high.
    constexpr int rowPitch = 40;
    constexpr int rowHeight = 30;
    constexpr int rowWidthInset = 100;
    constexpr int rowX = 1;
    // With the 632-pixel viewport, rows are 532 wide from x 1 and so end at 533, and remove
    // buttons start at 552; the drop of 5 centres the 20-pixel button on the 30-pixel row.
    constexpr int removeButtonInset = 80;
    constexpr int removeButtonDrop = 5;
    constexpr int removeButtonWidth = 55;
    constexpr int removeButtonHeight = 20;
    constexpr int inFrontOfAllOthers = -1;   // JUCE's z-order for "in front": each later child lies before the earlier ones

    const juce::Rectangle<int> groupLocationsBounds    {   8,  96, 664, 288 };
    const juce::Rectangle<int> scanButtonBounds        {  24, 344, 192,  24 };
    // Close and Install share one place: the page shows Install, and showInstallingFace swaps it
    // for Close.
    const juce::Rectangle<int> closeButtonBounds       { 456, 576, 216,  24 };
    const juce::Rectangle<int> groupImpulseDirBounds   {   8, 392, 664,  72 };
    const juce::Rectangle<int> versionLabelBounds      { 168,  47, 160,  32 };
    const juce::Rectangle<int> groupLibraryBounds      {   8, 488, 664,  72 };
    const juce::Rectangle<int> installButtonBounds     { 456, 576, 216,  24 };
    const juce::Rectangle<int> cancelButtonBounds      {  16, 576,  78,  24 };
    const juce::Rectangle<int> impulseDirChooserBounds {  24, 416, 632,  32 };
    const juce::Rectangle<int> viewportBounds          {  24, 120, 632, 216 };
    const juce::Rectangle<int> addDirButtonBounds      { 504, 344, 150,  24 };
    const juce::Rectangle<int> copyLibraryBounds       {  24, 512, 376,  24 };
    // The log covers most of the page, the three frames included, once the installing face shows
    // it.
    const juce::Rectangle<int> logEditorBounds         {   8,  80, 664, 488 };
    // One pixel wider than the 1500-pixel banner, which therefore starts half a pixel in:
    // the page has always drawn it so, and the width is kept on purpose.
    const juce::Rectangle<int> bannerArea              {   0,   0, 1501, 150 };

    const juce::Colour backgroundColour   { 0xff303c6e };
    const juce::Colour frameOutlineColour { 0x66ffffff };
    const juce::Colour whiteText          { 0xffffffff };
    const juce::Colour blackText          { 0xff000000 };
    const juce::Colour transparent        { 0x00000000 };
    const juce::Colour installColour      { 0xff6969ff };
    const juce::Colour logBackground      { 0xffffffff };
    const juce::Colour logTextColour      { 0xff000000 };
    const juce::Colour opaqueBlack        { 0xff000000 };   // its alpha sets the banner's opacity: full

    constexpr float versionFontHeight = 15.0f;

    constexpr const char* noLocationMessage = "No directory for plugin installation defined. Please use the button \"add directory\".";
    // The product's own words, slip included: kept as the users know them.
    constexpr const char* successMessage = "Installation successfully!\n\nHave fun!";

    constexpr const char* earlierBundlesTitle = "Old VYR2 installations";
    constexpr const char* earlierBundlesBefore = "\nPlease delete these plugin-files manually and start the VYR2 setup again:\n\n";
    constexpr const char* errorBoxTitle = "!";
    constexpr int caretAtEnd = 2000000000;   // past any text: the editor shows the last line

    constexpr const char* earlierBundlesAfter = "\n\nBecause of OSX security policy changes - the default locations of VYR2 AU- and VST-Plugins have changed.";

    std::unique_ptr<juce::GroupComponent> makeFrame (const juce::String& name, const juce::String& caption)
    {
        // Both colours are set for each frame, so the three frames look alike.
        auto frame = std::make_unique<juce::GroupComponent> (name, caption);
        frame->setColour (juce::GroupComponent::outlineColourId, frameOutlineColour);
        frame->setColour (juce::GroupComponent::textColourId, whiteText);
        return frame;
    }

    // Paths are compared as the target's file system does: ASCII letters without regard to case, nothing normalised.
    bool samePath (const juce::File& a, const juce::File& b)
    {
        // Only ASCII A to Z are folded; every other byte, multi-byte UTF-8 included, must match
        // exactly.
        auto lower = [] (char c) { return (c >= 'A' && c <= 'Z') ? (char) (c - 'A' + 'a') : c; };
        const auto* x = a.getFullPathName().toRawUTF8();
        const auto* y = b.getFullPathName().toRawUTF8();

        // The loop stops at the first differing byte or at the end of a; if b ends first, its
        // terminating zero differs from a's non-zero byte and stops the loop as well.
        for (; *x != 0 && lower (*x) == lower (*y); ++x, ++y) {}

        // For example "/Library/X" and "/library/x" reach both terminators together and match,
        // while "/a" and "/ab" stop with 0 against 'b' and differ.
        return lower (*x) == lower (*y);
    }
}

//==============================================================================
VYR_SetupWindow::VYR_SetupWindow()
    : VYR_SetupWindow (SetupHost::getDefault())
{
}

// Order matters: setSize runs resized, which gives the viewport its width before
// runStartUpSequence adds rows whose widths and remove-button positions are taken from it.
VYR_SetupWindow::VYR_SetupWindow (SetupHost& hostToUse)
    : host (hostToUse)
{
    createChildren();
    cachedImage = juce::ImageCache::getFromMemory (SetupPayload::bannerJpg, SetupPayload::bannerJpgSize);
    setSize (pageWidth, pageHeight);

    // The log, Close and the unused scan button stay hidden until showInstallingFace, which shows
    // only the log and Close.
    logEditor->setVisible (false);
    closeButton->setVisible (false);
    scanButton->setVisible (false);
    versionLabel->setText (juce::String ("Install Version ") + VyrVersion::text, juce::dontSendNotification);

    // Runs last because it needs every child built, the page sized and the version label set.
    runStartUpSequence();
}

VYR_SetupWindow::~VYR_SetupWindow()
{
    // Children first, in declaration order; the viewport takes its viewed component with it,
    // which only detaches the rows and buttons: the two arrays own and delete them afterwards.
    groupLocations = nullptr;
    scanButton = nullptr;
    closeButton = nullptr;
    groupImpulseDir = nullptr;
    versionLabel = nullptr;
    groupLibrary = nullptr;
    installButton = nullptr;
    cancelButton = nullptr;
    impulseDirChooser = nullptr;
    viewport = nullptr;
    addDirButton = nullptr;
    copyLibraryToggle = nullptr;
    logEditor = nullptr;

    // Deletes any child still attached; the members released above have already left the page.
    deleteAllChildren();
    cachedImage = {};
    // The arrays delete the rows and remove buttons only now, after the viewport has detached
    // them.
    removeButtons.clear();
    installLocations.clear();
}

void VYR_SetupWindow::createChildren()
{
    // The generic component names ("new button", "new group", "new groupComponent", ...)
    // are the page's own since its first version and are kept on purpose, repeated and
    // uneven names included.
    auto addChild = [this] (auto& child) { addAndMakeVisible (child.get(), inFrontOfAllOthers); };
    // Every text button gets the same generic name and reports its clicks to the page.
    auto addButton = [this, &addChild] (std::unique_ptr<juce::TextButton>& button, const char* caption)
    {
        button = std::make_unique<juce::TextButton> ("new button");
        addChild (button);
        button->setButtonText (caption);
        button->addListener (this);
    };

    groupLocations = makeFrame ("new groupComponent", "1. Choose VYR Plugin Locations");
    addChild (groupLocations);

    addButton (scanButton, "DAW plugin directory scan");
    addButton (closeButton, "Close");

    groupImpulseDir = makeFrame ("new group", "2. Default Impulse-File Directory");
    addChild (groupImpulseDir);

    versionLabel = std::make_unique<juce::Label> ("new label", "Setup");
    addChild (versionLabel);
    versionLabel->setFont (juce::Font (versionFontHeight, juce::Font::plain));
    versionLabel->setJustificationType (juce::Justification::centredLeft);
    versionLabel->setEditable (false, false, false);
    versionLabel->setColour (juce::Label::textColourId, whiteText);
    versionLabel->setColour (juce::TextEditor::textColourId, blackText);
    versionLabel->setColour (juce::TextEditor::backgroundColourId, transparent);

    groupLibrary = makeFrame ("new group", "3. Impulse Response Library");
    addChild (groupLibrary);

    addButton (installButton, "Install");
    installButton->setColour (juce::TextButton::buttonColourId, installColour);

    addButton (cancelButton, "Cancel");

    impulseDirChooser = std::make_unique<juce::FilenameComponent> ("Search Location", juce::File(),
                                                                   true, true, true,
                                                                   juce::String(), juce::String(), juce::String());
    addChild (impulseDirChooser);
    impulseDirChooser->setName ("new component");

    viewport = std::make_unique<juce::Viewport> ("new viewport");
    addChild (viewport);
    // true: the viewport owns and deletes this component. It stays zero-sized until the first row
    // is added.
    viewport->setViewedComponent (new juce::Component(), true);

    addButton (addDirButton, "add directory");

    copyLibraryToggle = std::make_unique<juce::ToggleButton> ("new toggle button");
    addChild (copyLibraryToggle);
    copyLibraryToggle->setButtonText ("3. Copy impulse response library to default location");
    copyLibraryToggle->addListener (this);
    // Copying the library is on unless the user turns it off.
    copyLibraryToggle->setToggleState (true, juce::dontSendNotification);
    copyLibraryToggle->setColour (juce::ToggleButton::textColourId, whiteText);

    logEditor = std::make_unique<juce::TextEditor> ("new text editor");
    addChild (logEditor);
    logEditor->setMultiLine (true, true);
    logEditor->setReturnKeyStartsNewLine (true);
    logEditor->setReadOnly (true);
    logEditor->setScrollbarsShown (true);
    logEditor->setCaretVisible (true);
    logEditor->setPopupMenuEnabled (true);
    logEditor->setColour (juce::TextEditor::backgroundColourId, logBackground);
    // The default look draws editor text in white, which would vanish on the white log.
    logEditor->setColour (juce::TextEditor::textColourId, logTextColour);
    logEditor->setText (juce::String(), true);
}

//==============================================================================
void VYR_SetupWindow::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (opaqueBlack);
    // Without onlyReduceInSize the banner is scaled up or down to fit the area with its
    // proportions kept, unlike in the agreement box.
    g.drawImageWithin (cachedImage, bannerArea.getX(), bannerArea.getY(), bannerArea.getWidth(), bannerArea.getHeight(),
                       juce::RectanglePlacement::centred, false);
}

void VYR_SetupWindow::resized()
{
    // Every bound is fixed and does not depend on the page's size.
    groupLocations->setBounds (groupLocationsBounds);
    scanButton->setBounds (scanButtonBounds);
    closeButton->setBounds (closeButtonBounds);
    groupImpulseDir->setBounds (groupImpulseDirBounds);
    versionLabel->setBounds (versionLabelBounds);
    groupLibrary->setBounds (groupLibraryBounds);
    installButton->setBounds (installButtonBounds);
    cancelButton->setBounds (cancelButtonBounds);
    impulseDirChooser->setBounds (impulseDirChooserBounds);
    viewport->setBounds (viewportBounds);
    addDirButton->setBounds (addDirButtonBounds);
    copyLibraryToggle->setBounds (copyLibraryBounds);
    logEditor->setBounds (logEditorBounds);
}

void VYR_SetupWindow::buttonClicked (juce::Button* button)
{
    // Remove buttons are checked first because they are not members and are only found through the
    // array; the matching index is also the index of the row.
    for (int index = 0; index < removeButtons.size(); ++index)
    {
        if (removeButtons[index] == button)
        {
            removeLocationRow (index);
            return;   // the clicked button is gone
        }
    }

    // The scan button does nothing.
    if (button == scanButton.get())
        return;

    if (button == closeButton.get() || button == cancelButton.get())
    {
        // Both go through the host, so tests can record the request instead of quitting.
        host.requestApplicationQuit();
    }
    else if (button == installButton.get())
    {
        // Counts rows, not filled-in folders: rows with an empty chooser still lead to install().
        // The success box appears only when install() returns true.
        if (installLocations.isEmpty())
            host.showMessageBox (juce::MessageBoxIconType::InfoIcon, {}, noLocationMessage, {});
        else if (install())
            host.showMessageBox (juce::MessageBoxIconType::InfoIcon, {}, successMessage, "OK");
    }
    else if (button == addDirButton.get())
    {
        // A new row starts with no folder and "AudioUnit" selected.
        addInstallLocation (juce::File(), VYR_SetupInstallLocation::audioUnitType);
    }
}

//==============================================================================
// Installer: the page shows the installing face and is the installation's surroundings.

bool VYR_SetupWindow::install()
{
    // What the user chose is taken at the click: the new face is painted through the message
    // loop, which could deliver a change to a row, the folder or the tick box.
    auto installation = makeInstallation();
    showInstallingFace();
    // The result decides whether buttonClicked shows the success box.
    return installation.install();
}

void VYR_SetupWindow::log (const juce::String& text, bool isError)
{
    // This and the next three wrappers each build a fresh Installation from the page's current
    // choices and forward a single call to it.
    makeInstallation().log (text, isError);
}

bool VYR_SetupWindow::writeFile (const juce::File& target, const char* data, int size)
{
    return makeInstallation().writeFile (target, data, size);
}

bool VYR_SetupWindow::installPluginZip (const char* data, int size, const juce::File& folder)
{
    return makeInstallation().installPluginZip (data, size, folder);
}

bool VYR_SetupWindow::writeImpulseFile (const juce::File& target, const char* bytes, int size)
{
    return makeInstallation().writeImpulseFile (target, bytes, size);
}

void VYR_SetupWindow::showInstallingFace()
{
    logEditor->setVisible (true);
    closeButton->setVisible (true);
    cancelButton->setVisible (false);
    installButton->setVisible (false);
    // The pump time comes from InstallLog, the same constant the installation uses.
    pump (InstallLog::pumpMilliseconds);   // so that the new face is painted
}

Installation VYR_SetupWindow::makeInstallation()
{
    // Pairs the choices read now with the page itself.
    return Installation (getChoices(), *this);
}

InstallationChoices VYR_SetupWindow::getChoices() const
{
    InstallationChoices choices;

    for (auto* row : installLocations)
    {
        // "AudioUnit" is tested first, so it wins if both toggles were somehow on; with neither on
        // the row's format is none.
        const auto format = row->toggleAU->getToggleState()  ? PluginFormat::audioUnit
                          : row->toggleVST->getToggleState() ? PluginFormat::vst
                                                             : PluginFormat::none;
        // The text as written: the chooser would turn an empty or relative one into the working directory.
        choices.rows.push_back ({ ChosenFolder (row->pluginDirectory->getCurrentFileText()), format });
    }

    // The impulse folder is also taken as written, for the same reason as the rows.
    choices.impulseFolder = ChosenFolder (impulseDirChooser->getCurrentFileText());
    choices.copyFactoryLibrary = copyLibraryToggle->getToggleState();
    return choices;
}

void VYR_SetupWindow::appendLogLine (const juce::String& text)
{
    // Added at the end rather than set as a whole, which would rebuild every line of the
    // log for each new one. Inserting leaves the caret after the new line, at the end.
    if (! logEditor->getHighlightedRegion().isEmpty() || logEditor->getCaretPosition() != logEditor->getTotalNumChars())
        logEditor->setCaretPosition (caretAtEnd);

    logEditor->insertTextAtCaret (text + "\n");
}

void VYR_SetupWindow::showError (const juce::String& text)
{
    // Error boxes always carry the title "!" and leave the button text empty.
    host.showMessageBox (juce::MessageBoxIconType::WarningIcon, errorBoxTitle, text, {});
}

bool VYR_SetupWindow::askToCreateFolder (const juce::String& title, const juce::String& question,
                                         const juce::String& createButtonText, const juce::String& abortButtonText)
{
    // true when the user picks the create button, which is button 1.
    return host.showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, title, question, createButtonText, abortButtonText);
}

void VYR_SetupWindow::pump (int milliseconds)
{
    host.pumpMessages (milliseconds);
}

//==============================================================================
bool VYR_SetupWindow::addInstallLocation (const juce::File& folder, int type)
{
    // Returns false without adding a row when an existing row's chooser already names this folder,
    // compared as samePath does; restoring stored rows relies on this to drop duplicates.
    for (auto* row : installLocations)
        if (samePath (row->pluginDirectory->getCurrentFile(), folder))
            return false;

    auto* content = viewport->getViewedComponent();
    // Made tall enough for the new row: with two rows present, adding a third makes the content
    // 120 pixels high.
    content->setSize (viewport->getWidth(), rowPitch * (installLocations.size() + 1));
    // Vertical scroll bar only, and never a horizontal one.
    viewport->setScrollBarsShown (true, false, false, false);

    auto* row = installLocations.add (std::make_unique<VYR_SetupInstallLocation> (type));
    // 632 minus 100 gives a 532-pixel row.
    row->setSize (viewport->getWidth() - rowWidthInset, rowHeight);
    // No notification, and the row would ignore one anyway.
    row->pluginDirectory->setCurrentFile (folder, true, juce::dontSendNotification);
    content->addAndMakeVisible (row);

    // Added at the same index as its row, which keeps the two arrays paired.
    auto* removeButton = removeButtons.add (std::make_unique<juce::TextButton> ("Delete Button"));
    removeButton->setButtonText ("remove");
    removeButton->setSize (removeButtonWidth, removeButtonHeight);
    removeButton->addListener (this);
    content->addAndMakeVisible (removeButton);

    layoutLocationRows();
    return true;
}

void VYR_SetupWindow::layoutLocationRows()
{
    // 632 minus 80 puts every remove button at x 552.
    const auto removeButtonX = viewport->getWidth() - removeButtonInset;

    for (int i = 0; i < installLocations.size(); ++i)
    {
        // Row 2, for example, goes to y 80 and its remove button to y 85; after a removal every
        // later row moves up one pitch.
        installLocations[i]->setTopLeftPosition (rowX, rowPitch * i);
        removeButtons[i]->setTopLeftPosition (removeButtonX, rowPitch * i + removeButtonDrop);
    }
}

void VYR_SetupWindow::removeLocationRow (int index)
{
    // The viewed component keeps its height: only an addition sets it.
    installLocations.remove (index);
    removeButtons.remove (index);
    layoutLocationRows();
}

//==============================================================================
void VYR_SetupWindow::runStartUpSequence()
{
    // Owned here and freed when the sequence returns.
    std::unique_ptr<SafePropertiesFile> settings (openSettingsFile (false));

    const auto defaultImpulseFolder = juce::File (SetupPaths::defaultImpulseFolder).getFullPathName();
    // The stored impulse path if there is one, otherwise the default impulse folder.
    impulseDirChooser->setCurrentFile (juce::File (settings->getValue (SettingsKeys::defaultImpulsePath, defaultImpulseFolder)),
                                       true, juce::dontSendNotification);

    // Any result other than 0 asks the application to quit through the host.
    if (host.runAgreement() != 0)
        host.requestApplicationQuit();

    // 0 when no count is stored.
    const auto storedCount = settings->getIntValue (SettingsKeys::numberInstalledLocations, 0);

    refuseEarlierBundles();
    restoreLocationRows (*settings, storedCount);
}

void VYR_SetupWindow::refuseEarlierBundles()
{
    // Taken from the host, so tests can point the search elsewhere.
    const auto searched = host.getSystemPluginFolder();
    juce::Array<juce::File> found;

    // noCycles: a symbolic-link loop below the folder must not hang the start.
    for (auto* bundleName : { SetupPaths::earlierVstBundle, SetupPaths::earlierAudioUnitBundle })
        searched.findChildFiles (found, juce::File::findDirectories, true, bundleName, juce::File::FollowSymlinks::noCycles);

    // With nothing found the start continues without a box.
    if (found.isEmpty())
        return;

    juce::String list;

    for (auto& bundle : found)
        list << bundle.getFullPathName() << "\n";

    host.showMessageBox (juce::MessageBoxIconType::WarningIcon, earlierBundlesTitle,
                         earlierBundlesBefore + list + earlierBundlesAfter, {});
    // Quits directly, without going through systemRequestedQuit.
    host.quitApplication();
}

void VYR_SetupWindow::restoreLocationRows (const SafePropertiesFile& settings, int storedCount)
{
    // A zero, negative or missing count gives the two default rows, AudioUnit first and then VST.
    if (storedCount <= 0)
    {
        addInstallLocation (juce::File (SetupPaths::defaultAudioUnitFolder), VYR_SetupInstallLocation::audioUnitType);
        addInstallLocation (juce::File (SetupPaths::defaultVstFolder), VYR_SetupInstallLocation::vstType);
        return;
    }

    // Indices come back in ascending order, so rows appear in their stored order.
    for (auto index : storedRowIndices (settings, storedCount))
    {
        const juce::File folder (settings.getValue (SettingsKeys::installedLocation (index)));
        const auto type = settings.getValue (SettingsKeys::installedType (index));

        // Types are matched without regard to case; any other value adds no row for that index.
        if (type.equalsIgnoreCase (SettingsKeys::audioUnitTypeValue))
            addInstallLocation (folder, VYR_SetupInstallLocation::audioUnitType);
        else if (type.equalsIgnoreCase (SettingsKeys::vstTypeValue))
            addInstallLocation (folder, VYR_SetupInstallLocation::vstType);
    }
}

std::vector<int> VYR_SetupWindow::storedRowIndices (const SafePropertiesFile& settings, int storedCount)
{
    // Only an index with a stored type can give a row, so the indices are taken from the
    // type keys present rather than counted up to a stored count that may be huge.
    std::set<int> indices;
    // Indices are read from the type keys only; a location key without a type key gives no row.
    const juce::String prefix (SettingsKeys::installedTypePrefix);

    settings.getEntries().forEach ([&] (const SettingsEntries::Entry& entry)
    {
        // The prefix is matched without regard to case, like the type values.
        if (! entry.key.startsWithIgnoreCase (prefix))
            return;

        const auto digits = entry.key.substring (prefix.length());
        const auto index = digits.getIntValue();

        // With storedCount 2: "<prefix>1" gives 1; "<prefix>01" is rejected because 1 is written
        // "1"; "<prefix>2" and "<prefix>-1" fall outside 0 to 1; text such as "<prefix>x" reads as
        // 0, which "x" does not equal. The set drops repeats.
        if (index >= 0 && index < storedCount && juce::String (index) == digits)
            indices.insert (index);
    });

    return { indices.begin(), indices.end() };
}
