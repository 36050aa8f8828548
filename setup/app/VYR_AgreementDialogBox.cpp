/*
 * Builds the licence agreement box: a read-only editor holding the agreement text, two buttons
 * that end the parent window's modal loop with 0 or -1, and a painted banner with two centred
 * white lines over a plain background. All layout uses fixed rectangles on a 650 by 500 box, and
 * the constructor loads the text only after setSize, by which point resized has placed every
 * child.
 */
#include "VYR_AgreementDialogBox.h"

#include "AgreementText.h"
#include "SetupPayload.h"

namespace
{
    constexpr int boxWidth = 650;
    constexpr int boxHeight = 500;

    const juce::Rectangle<int> textEditorBounds   {  16,  88, 616, 344 };
    const juce::Rectangle<int> buttonAgreeBounds  { 320, 456, 150,  24 };
    const juce::Rectangle<int> buttonCancelBounds { 480, 456, 150,  24 };
    // Starts four pixels outside the box's top-left corner and is far wider than the 650-pixel
    // box; the banner is centred in it and may be shrunk but is never enlarged.
    const juce::Rectangle<int> bannerArea         {  -4,  -4, 1500, 150 };
    const juce::Rectangle<int> thanksArea         { 192,  12, 368,  30 };
    const juce::Rectangle<int> pleaseReadArea     { 188,  36, 368,  30 };

    const juce::Colour backgroundColour { 0xff303c6e };
    const juce::Colour agreeColour      { 0xff8282ff };

    constexpr float thanksFontHeight = 20.5f;
    constexpr float pleaseReadFontHeight = 14.3f;

    void drawCentredText (juce::Graphics& g, const juce::String& text, float fontHeight, juce::Rectangle<int> area)
    {
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (fontHeight, juce::Font::plain));
        // The final true draws an ellipsis when a line is too long for its area.
        g.drawText (text, area, juce::Justification::centred, true);
    }
}

VYR_AgreementDialogBox::VYR_AgreementDialogBox()
{
    textEditor = std::make_unique<juce::TextEditor> ("new text editor");   // the generic name is kept on purpose
    addAndMakeVisible (textEditor.get());
    textEditor->setMultiLine (true, true);
    textEditor->setReturnKeyStartsNewLine (true);
    textEditor->setReadOnly (true);
    textEditor->setScrollbarsShown (true);
    textEditor->setCaretVisible (true);
    textEditor->setPopupMenuEnabled (true);

    buttonAgree = std::make_unique<juce::TextButton> ("buttonAgree");
    addAndMakeVisible (buttonAgree.get());
    buttonAgree->setButtonText ("I Agree");
    buttonAgree->addListener (this);
    buttonAgree->setColour (juce::TextButton::buttonColourId, agreeColour);

    buttonCancel = std::make_unique<juce::TextButton> ("buttoncancel");
    addAndMakeVisible (buttonCancel.get());
    buttonCancel->setButtonText ("Cancel");
    buttonCancel->addListener (this);

    // The image cache keeps the decoded banner, so a later box built from the same bytes may get
    // it without decoding again.
    cachedImage = juce::ImageCache::getFromMemory (SetupPayload::bannerJpg, SetupPayload::bannerJpgSize);
    setSize (boxWidth, boxHeight);
    // false: loading the text sends no change message.
    textEditor->setText (AgreementText::text, false);
}

VYR_AgreementDialogBox::~VYR_AgreementDialogBox()
{
    textEditor = nullptr;
    buttonAgree = nullptr;
    buttonCancel = nullptr;
    cachedImage = {};
}

void VYR_AgreementDialogBox::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    g.setColour (juce::Colours::black);
    g.drawImageWithin (cachedImage, bannerArea.getX(), bannerArea.getY(), bannerArea.getWidth(), bannerArea.getHeight(),
                       juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, false);

    drawCentredText (g, "Thank you for downloading VYR2", thanksFontHeight, thanksArea);
    drawCentredText (g, "Please read the following license agreement carefully!", pleaseReadFontHeight, pleaseReadArea);
}

void VYR_AgreementDialogBox::resized()
{
    textEditor->setBounds (textEditorBounds);
    buttonAgree->setBounds (buttonAgreeBounds);
    buttonCancel->setBounds (buttonCancelBounds);
}

void VYR_AgreementDialogBox::buttonClicked (juce::Button* button)
{
    // Without a parent there is no modal loop to end, so the click is ignored; the codes keep
    // runAgreement's rule that 0 means agreed and anything else declines.
    if (auto* window = getParentComponent())
    {
        if (button == buttonAgree.get())
            window->exitModalState (agreed);
        else if (button == buttonCancel.get())
            window->exitModalState (declined);
    }
}
