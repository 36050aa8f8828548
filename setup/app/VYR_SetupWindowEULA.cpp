/*
 * Builds the licence window around an agreement dialog box; the title bar's close button gives the
 * same result as declining.
 */
#include "VYR_SetupWindowEULA.h"

#include "VYR_AgreementDialogBox.h"

VYR_SetupWindow::EULA::EULA()
    : juce::DocumentWindow ("VYR2 License and Legal Information", juce::Colours::lightgrey,
                            juce::DocumentWindow::closeButton, true)
{
    setUsingNativeTitleBar (false);
    setResizable (false, false);
    setContentOwned (new VYR_AgreementDialogBox(), true);
    // Keeps the size the content gave the window and only moves it to the screen's centre.
    centreWithSize (getWidth(), getHeight());
}

VYR_SetupWindow::EULA::~EULA() = default;

void VYR_SetupWindow::EULA::closeButtonPressed()
{
    exitModalState (VYR_AgreementDialogBox::declined);
}
