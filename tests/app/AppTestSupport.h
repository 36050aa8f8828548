#pragma once

#include "SetupHost.h"
#include "TestSupport.h"
#include "VYR_SetupWindow.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace AppTest
{
    using namespace TestSupport;

    /** A host that records the boxes, questions and quit requests, answers as told and never waits. */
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
        bool showOkCancelBox (juce::MessageBoxIconType, const juce::String& title, const juce::String& message,
                              const juce::String& button1Text, const juce::String& button2Text) override;
        void pumpMessages (int milliseconds) override
        {
            pumps.push_back (milliseconds);

            if (duringPump != nullptr)
                duringPump();
        }
        void requestApplicationQuit() override          { ++quitRequests; }
        void quitApplication() override                 { ++directQuits; }
        juce::File getSystemPluginFolder() override     { return systemPluginFolder; }

        int agreementResult = 0;
        bool answerYes = true;
        juce::File systemPluginFolder;
        std::function<void()> duringPump;   ///< what the message loop delivers while it runs

        int agreementsShown = 0;
        int quitRequests = 0;       ///< systemRequestedQuit(), as "Close", "Cancel" and a declined agreement ask
        int directQuits = 0;        ///< JUCEApplicationBase::quit(), as the start-up check calls it
        std::vector<Box> boxes, questions;
        std::vector<int> pumps;
    };

    /**
        The page's children as a user finds them: buttons and frames by their caption,
        the others by their kind. The page keeps its children to itself; the tests look
        at what it shows.
    */
    struct PageView
    {
        explicit PageView (VYR_SetupWindow& page);

        juce::GroupComponent* groupLocations;
        juce::TextButton* scanButton;
        juce::TextButton* closeButton;
        juce::GroupComponent* groupImpulseDir;
        juce::Label* versionLabel;
        juce::GroupComponent* groupLibrary;
        juce::TextButton* installButton;
        juce::TextButton* cancelButton;
        juce::FilenameComponent* impulseDirChooser;
        juce::Viewport* viewport;
        juce::TextButton* addDirButton;
        juce::ToggleButton* copyLibraryToggle;
        juce::TextEditor* logEditor;

        /** The location rows in display order, and their "remove" buttons. */
        juce::Array<VYR_SetupInstallLocation*> installLocations;
        juce::Array<juce::TextButton*> removeButtons;
    };

    inline PageView view (VYR_SetupWindow& page)    { return PageView (page); }

    /** Clicks the button as the user would and lets the click be delivered. */
    void click (juce::Button& button);
}
