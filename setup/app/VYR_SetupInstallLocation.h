#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    One plug-in folder of the setup page: a folder chooser beside the radio pair
    "AudioUnit" / "VST" that says which bundle goes into that folder.

    A row never reacts to the user's edits itself; the page reads its three children
    when it needs them, so the children are public.
*/
class VYR_SetupInstallLocation final : public juce::Component,
                                       public juce::FilenameComponentListener,
                                       public juce::Button::Listener
{
public:
    /** Row types as the page and the settings file count them. */
    static constexpr int audioUnitType = 1;
    static constexpr int vstType = 2;

    /** audioUnitType switches "AudioUnit" on, vstType "VST"; any other value leaves both off. */
    explicit VYR_SetupInstallLocation (int type);
    ~VYR_SetupInstallLocation() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void filenameComponentChanged (juce::FilenameComponent*) override;
    void buttonClicked (juce::Button*) override;

    /** False when the chooser's text is empty: the installer skips such a row. */
    bool hasFolder() const;

    // The row's children, read and set directly by the page and by tests.
    std::unique_ptr<juce::FilenameComponent> pluginDirectory;
    std::unique_ptr<juce::ToggleButton> toggleAU;
    std::unique_ptr<juce::ToggleButton> toggleVST;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYR_SetupInstallLocation)
};
