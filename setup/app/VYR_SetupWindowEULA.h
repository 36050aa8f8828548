#pragma once

#include "VYR_SetupWindow.h"

/**
    The licence agreement window. Run it with runModalLoop(): 0 when the user clicked
    "I Agree", -1 for "Cancel" or the title bar's close button.
*/
class VYR_SetupWindow::EULA final : public juce::DocumentWindow
{
public:
    EULA();
    ~EULA() override;

    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EULA)
};
