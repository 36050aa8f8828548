#pragma once

#include "Installation.h"
#include "SetupHost.h"
#include "VYR_SetupInstallLocation.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_data_structures/juce_data_structures.h>

#include <vector>

/**
    The one page of the setup application, the content of the main window.

    The constructor builds the children and then runs the start-up sequence: it
    reads the settings, shows the licence agreement, refuses to go on when bundles
    of an earlier installation are found, and restores the location rows.

    "Install" hands what the user chose to an Installation (setup/install), for which
    the page is the surroundings: it shows the log lines, the errors and the question
    about a missing folder. The installer's members below forward to that installation.
*/
class VYR_SetupWindow final : public juce::Component,
                              public juce::Button::Listener,
                              private InstallationSurroundings
{
public:
    /** The licence agreement window (VYR_SetupWindowEULA.h). */
    class EULA;

    /** The program's page: real dialogs, real folders. */
    VYR_SetupWindow();

    /** A page whose modal windows, message pumps, quit requests and system folder come from the given host. */
    explicit VYR_SetupWindow (SetupHost& hostToUse);

    ~VYR_SetupWindow() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    //==============================================================================
    // Location rows

    /** Adds a row for the folder with its "remove" button; false (and no change) when a row already shows that folder. */
    bool addInstallLocation (const juce::File& folder, int type);

    /** Places every row and its "remove" button by index. */
    void layoutLocationRows();

    //==============================================================================
    // Installer

    /** Shows the log and "Close" in place of "Install" and "Cancel", then runs the whole installation; true only when every step succeeded. */
    bool install();

    // Each of these forwards to the Installation of what the page shows (Installation.h).
    void log (const juce::String& text, bool isError);
    bool writeFile (const juce::File& target, const char* data, int size);
    bool installPluginZip (const char* data, int size, const juce::File& folder);
    bool writeImpulseFile (const juce::File& target, const char* bytes, int size);

private:
    void createChildren();
    void runStartUpSequence();
    void refuseEarlierBundles();
    void restoreLocationRows (const SafePropertiesFile& settings, int storedCount);
    static std::vector<int> storedRowIndices (const SafePropertiesFile& settings, int storedCount);
    void removeLocationRow (int index);

    void showInstallingFace();
    Installation makeInstallation();
    InstallationChoices getChoices() const;

    // InstallationSurroundings
    void appendLogLine (const juce::String& text) override;
    void showError (const juce::String& text) override;
    bool askToCreateFolder (const juce::String& title, const juce::String& question,
                            const juce::String& createButtonText, const juce::String& abortButtonText) override;
    void pump (int milliseconds) override;

    //==============================================================================
    // Everything the page asks of the world around it.
    SetupHost& host;

    // The rows in display order and one "remove" button per row, index-aligned.
    juce::OwnedArray<VYR_SetupInstallLocation> installLocations;
    juce::OwnedArray<juce::TextButton> removeButtons;

    // The children, in creation (and z-) order; each later one lies in front.
    std::unique_ptr<juce::GroupComponent> groupLocations;
    std::unique_ptr<juce::TextButton> scanButton;
    std::unique_ptr<juce::TextButton> closeButton;
    std::unique_ptr<juce::GroupComponent> groupImpulseDir;
    std::unique_ptr<juce::Label> versionLabel;
    std::unique_ptr<juce::GroupComponent> groupLibrary;
    std::unique_ptr<juce::TextButton> installButton;
    std::unique_ptr<juce::TextButton> cancelButton;
    std::unique_ptr<juce::FilenameComponent> impulseDirChooser;
    std::unique_ptr<juce::Viewport> viewport;
    std::unique_ptr<juce::TextButton> addDirButton;
    std::unique_ptr<juce::ToggleButton> copyLibraryToggle;
    std::unique_ptr<juce::TextEditor> logEditor;

    juce::Image cachedImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYR_SetupWindow)
};
