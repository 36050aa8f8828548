#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The program's one top-level window; its content is the setup page. */
class SetupWindow final : public juce::DocumentWindow
{
public:
    /** Builds the page, which runs the whole start-up sequence, then shows the window centred. */
    SetupWindow();
    ~SetupWindow() override;

    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SetupWindow)
};
