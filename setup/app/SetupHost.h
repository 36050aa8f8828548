#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Everything the setup page asks of the world around it that a test must be able
    to stand in for: the modal windows, the message-loop pump, the application's
    quit requests and the fixed system-wide plug-in folder.

    The program always uses getDefault(), which makes the real JUCE calls and uses
    the real paths. Tests derive from it, record the boxes instead of showing them,
    answer the questions and shorten the pumps.
*/
class SetupHost
{
public:
    virtual ~SetupHost() = default;

    /** Runs the licence agreement window modally: 0 when the user agreed, anything else declines. */
    virtual int runAgreement();

    /** juce::AlertWindow::showMessageBox with no associated component. */
    virtual void showMessageBox (juce::MessageBoxIconType icon,
                                 const juce::String& title,
                                 const juce::String& message,
                                 const juce::String& buttonText);

    /** juce::AlertWindow::showOkCancelBox with no associated component and no callback: true for button 1. */
    virtual bool showOkCancelBox (juce::MessageBoxIconType icon,
                                  const juce::String& title,
                                  const juce::String& message,
                                  const juce::String& button1Text,
                                  const juce::String& button2Text);

    /** Runs the message loop for the given time (juce::MessageManager::runDispatchLoopUntil). */
    virtual void pumpMessages (int milliseconds);

    /** Asks the running application to quit: juce::JUCEApplication::getInstance(), then its systemRequestedQuit(). */
    virtual void requestApplicationQuit();

    /** Ends the message loop directly: juce::JUCEApplicationBase::quit(). */
    virtual void quitApplication();

    /** The system-wide plug-in folder searched for bundles of an earlier installation: "/Library/Audio/Plug-Ins". */
    virtual juce::File getSystemPluginFolder();

    /** The host the program runs with. */
    static SetupHost& getDefault();
};
