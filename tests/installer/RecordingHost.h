/*
 * Stands in for the setup window's host in tests: the agreement returns 0 at once, every message
 * box and OK/Cancel question goes into a vector instead of onto the screen, the question's answer
 * comes from answerYes, pumps only record their durations, and both quit calls just count.
 */
#pragma once

#include "SetupHost.h"

#include <vector>

/** A host that agrees at once, records every box instead of showing it, answers the
    create-folder question as told and only counts the message-loop pumps. */
class RecordingHost final : public SetupHost
{
public:
    /* Also used for questions, whose two button texts are joined by "|", e.g. "Yes|No, abort
       installation". */
    struct Box
    {
        juce::MessageBoxIconType icon;
        juce::String title, message, buttonText;
    };

    /* The folder getSystemPluginFolder returns. */
    explicit RecordingHost (juce::File systemPluginFolderToUse)
        : systemPluginFolder (std::move (systemPluginFolderToUse)) {}

    int runAgreement() override                          { return 0; }
    void requestApplicationQuit() override               { ++quitRequests; }
    void quitApplication() override                      { ++quitRequests; }
    juce::File getSystemPluginFolder() override          { return systemPluginFolder; }
    void pumpMessages (int milliseconds) override        { pumps.push_back (milliseconds); }

    void showMessageBox (juce::MessageBoxIconType icon, const juce::String& title,
                         const juce::String& message, const juce::String& buttonText) override
    {
        boxes.push_back ({ icon, title, message, buttonText });
    }

    bool showOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                          const juce::String& button1Text, const juce::String& button2Text) override
    {
        questions.push_back ({ icon, title, message, button1Text + "|" + button2Text });
        return answerYes;
    }

    bool answerYes = true;
    std::vector<Box> boxes, questions;
    std::vector<int> pumps;
    int quitRequests = 0;

private:
    juce::File systemPluginFolder;
};
