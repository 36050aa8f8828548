/*
 * Wraps a new setup page, owned as content, in a fixed-size window centred on screen, whose close
 * button ends the message loop directly.
 */
#include "SetupWindow.h"

#include "VYR_SetupWindow.h"

SetupWindow::SetupWindow()
    : juce::DocumentWindow ("VYR Setup", juce::Colours::lightgrey, juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (false);
    setResizable (false, false);
    setContentOwned (new VYR_SetupWindow(), true);
    setVisible (true);
    centreWithSize (getWidth(), getHeight());
}

SetupWindow::~SetupWindow() = default;

void SetupWindow::closeButtonPressed()
{
    juce::JUCEApplicationBase::quit();
}
