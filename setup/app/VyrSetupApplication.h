#pragma once

#include "SetupWindow.h"

/** The setup program: one window, no command line, more than one copy allowed. */
class VyrSetupApplication final : public juce::JUCEApplication
{
public:
    VyrSetupApplication() = default;
    ~VyrSetupApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;

private:
    std::unique_ptr<SetupWindow> mainWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyrSetupApplication)
};
