#pragma once

#include "../installer/InstallerTestSupport.h"
#include "SetupHost.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace SetupTest
{
    /** Points HOME at a fresh temporary folder for the object's lifetime, then removes it. */
    class TemporaryHome final
    {
    public:
        TemporaryHome();
        ~TemporaryHome();

        juce::File operator[] (const char* relativePath) const { return folder.getChildFile (relativePath); }

    private:
        juce::File folder;
        juce::String previousHome;

        JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
    };

    /** A small tmpfs on a folder for the object's lifetime: a disk that fills up. */
    using InstallerTest::ScopedTmpfs;

    /** A host that records the boxes and quit requests, answers the agreement as told and never waits. */
    class RecordingHost final : public SetupHost
    {
    public:
        struct Box
        {
            juce::MessageBoxIconType icon;
            juce::String title, message, buttonText;
        };

        int runAgreement() override;
        void showMessageBox (juce::MessageBoxIconType, const juce::String& title,
                             const juce::String& message, const juce::String& buttonText) override;
        bool showOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String&,
                              const juce::String&, const juce::String&) override;
        void pumpMessages (int) override {}
        void requestApplicationQuit() override  { ++quitRequests; }
        void quitApplication() override         { ++directQuits; }
        juce::File getSystemPluginFolder() override { return systemPluginFolder; }

        int agreementResult = 0;
        juce::File systemPluginFolder;

        int agreementsShown = 0;
        int quitRequests = 0;
        int directQuits = 0;
        std::vector<Box> boxes;
    };

    /** The settings file at its fixed place below the current HOME. */
    juce::File settingsFile();

    /** Stores the keys and values, in order, through a settings object. */
    void storeSettings (std::initializer_list<std::pair<const char*, juce::String>> entries);

    /** Clicks the button as the user would and lets the click be delivered. */
    void click (juce::Button& button);
}
