/*
 * Starts the setup program. Without a display it prints why on the error stream and quits with a
 * non-zero status. Otherwise it opens the one setup window, which shutdown releases before it
 * clears the default look-and-feel.
 */
#include "VyrSetupApplication.h"

#include <iostream>

namespace
{
    constexpr int noDisplayExitStatus = 1;

    // Without a display JUCE's windows and alert boxes would crash; say why the program cannot run instead.
    bool hasDisplay()
    {
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
    }
}

VyrSetupApplication::~VyrSetupApplication() = default;

const juce::String VyrSetupApplication::getApplicationName()    { return "VYR Setup"; }
const juce::String VyrSetupApplication::getApplicationVersion() { return "1.0"; }
bool VyrSetupApplication::moreThanOneInstanceAllowed()          { return true; }

void VyrSetupApplication::initialise (const juce::String&)
{
    if (! hasDisplay())
    {
        std::cerr << "VYR Setup needs a graphical display, and none was found (is DISPLAY set?).\n"
                     "To run it without a screen, start it under a virtual X server, e.g. xvfb-run -a vyr-setup\n";
        setApplicationReturnValue (noDisplayExitStatus);
        quit();
        // Returning here keeps the window from being built while the quit request is handled.
        return;
    }

    mainWindow = std::make_unique<SetupWindow>();
}

void VyrSetupApplication::shutdown()
{
    // The window is destroyed before the default look-and-feel is reset, so none of its components
    // outlive that change.
    mainWindow = nullptr;
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void VyrSetupApplication::anotherInstanceStarted (const juce::String&) {}
