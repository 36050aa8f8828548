/*
 * Gives the setup page its real surroundings: each virtual method forwards to the matching JUCE
 * call with no owner component and no callback, and getDefault hands out the single instance the
 * program uses, which tests replace with a subclass.
 */
#include "SetupHost.h"

#include "SetupPaths.h"
#include "VYR_SetupWindowEULA.h"

int SetupHost::runAgreement()
{
    // The window lives only for this call: its modal loop runs to the end, the result is returned,
    // and the window is destroyed on return.
    auto window = std::make_unique<VYR_SetupWindow::EULA>();
    return window->runModalLoop();
}

void SetupHost::showMessageBox (juce::MessageBoxIconType icon,
                                const juce::String& title,
                                const juce::String& message,
                                const juce::String& buttonText)
{
    juce::AlertWindow::showMessageBox (icon, title, message, buttonText, nullptr);
}

bool SetupHost::showOkCancelBox (juce::MessageBoxIconType icon,
                                 const juce::String& title,
                                 const juce::String& message,
                                 const juce::String& button1Text,
                                 const juce::String& button2Text)
{
    return juce::AlertWindow::showOkCancelBox (icon, title, message, button1Text, button2Text, nullptr, nullptr);
}

void SetupHost::pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void SetupHost::requestApplicationQuit()
{
    // With no running application instance nothing happens.
    if (auto* application = juce::JUCEApplication::getInstance())
        application->systemRequestedQuit();
}

void SetupHost::quitApplication()
{
    juce::JUCEApplicationBase::quit();
}

juce::File SetupHost::getSystemPluginFolder()
{
    return juce::File (SetupPaths::systemPluginFolder);
}

SetupHost& SetupHost::getDefault()
{
    // Created on the first call and kept until the program ends.
    static SetupHost host;
    return host;
}
