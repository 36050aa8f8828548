/*
 * Builds one folder row: a folder chooser and an AudioUnit/VST radio pair in radio group 10, laid
 * out left to right at fixed widths. The row handles none of its children's events. The page reads
 * the toggles and the chooser text directly, and hasFolder only checks that the text is not empty.
 */
#include "VYR_SetupInstallLocation.h"

namespace
{
    constexpr int radioGroup = 10;
    constexpr int toggleWidth = 78;
    constexpr int togglePitch = 80;
    // The chooser begins after the two toggle slots, at x 160.
    constexpr int chooserX = 2 * togglePitch;
    constexpr int initialWidth = 530;
    constexpr int initialHeight = 48;
    const juce::Colour toggleTextColour { 0xffffffff };

    std::unique_ptr<juce::ToggleButton> makeToggle (const juce::String& text)
    {
        // The generic name is the row's own since its first version, kept on purpose.
        auto toggle = std::make_unique<juce::ToggleButton> ("new toggle button");
        toggle->setButtonText (text);
        toggle->setRadioGroupId (radioGroup);
        toggle->setColour (juce::ToggleButton::textColourId, toggleTextColour);
        return toggle;
    }
}

VYR_SetupInstallLocation::VYR_SetupInstallLocation (int type)
{
    // Editable text, directory mode, save mode, and no wildcard, suffix or placeholder text for an
    // empty choice.
    pluginDirectory = std::make_unique<juce::FilenameComponent> ("Search Location", juce::File(),
                                                                 true, true, true,
                                                                 juce::String(), juce::String(), juce::String());
    pluginDirectory->setName ("pluginDirectory");
    pluginDirectory->addListener (this);
    addAndMakeVisible (pluginDirectory.get());

    toggleAU = makeToggle ("AudioUnit");
    toggleAU->addListener (this);
    addAndMakeVisible (toggleAU.get());

    toggleVST = makeToggle ("VST");
    toggleVST->addListener (this);
    addAndMakeVisible (toggleVST.get());

    if (type == audioUnitType)
        toggleAU->setToggleState (true, juce::dontSendNotification);
    else if (type == vstType)
        toggleVST->setToggleState (true, juce::dontSendNotification);

    setSize (initialWidth, initialHeight);
}

VYR_SetupInstallLocation::~VYR_SetupInstallLocation()
{
    // The listener is removed while the chooser and the row both still exist, before the chooser
    // is deleted.
    pluginDirectory->removeListener (this);
    pluginDirectory = nullptr;
    toggleAU = nullptr;
    toggleVST = nullptr;
}

void VYR_SetupInstallLocation::paint (juce::Graphics&) {}

void VYR_SetupInstallLocation::resized()
{
    const auto height = getHeight();
    toggleAU->setBounds (0, 0, toggleWidth, height);
    toggleVST->setBounds (togglePitch, 0, toggleWidth, height);
    // For a 532-pixel row the toggles sit at x 0 and 80, each 78 wide, and the chooser at x 160
    // with width 372.
    pluginDirectory->setBounds (chooserX, 0, getWidth() - chooserX, height);
}

// The page reads the children when it needs them; the row itself reacts to nothing.
void VYR_SetupInstallLocation::filenameComponentChanged (juce::FilenameComponent*) {}
void VYR_SetupInstallLocation::buttonClicked (juce::Button*) {}

bool VYR_SetupInstallLocation::hasFolder() const
{
    // Only the text is checked: a path that does not exist, or one made only of spaces, still
    // counts as a folder.
    return pluginDirectory->getCurrentFileText().isNotEmpty();
}
