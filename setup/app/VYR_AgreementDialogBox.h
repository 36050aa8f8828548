#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The content of the licence agreement window: the banner, a greeting, the agreement
    text read-only, "I Agree" and "Cancel". A button ends the modal loop of the window
    that holds the box as its content, so the box must sit directly in that window.
*/
class VYR_AgreementDialogBox final : public juce::Component,
                                     public juce::Button::Listener
{
public:
    /** Results of the agreement window's modal loop. */
    static constexpr int agreed = 0;
    static constexpr int declined = -1;

    VYR_AgreementDialogBox();
    ~VYR_AgreementDialogBox() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    // Public for tests that read the text and press the buttons.
    std::unique_ptr<juce::TextEditor> textEditor;
    std::unique_ptr<juce::TextButton> buttonAgree;
    std::unique_ptr<juce::TextButton> buttonCancel;

private:
    juce::Image cachedImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VYR_AgreementDialogBox)
};
