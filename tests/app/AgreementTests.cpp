/*
 * Checks the agreement text's shape (length, ASCII only, no carriage returns, line count, blank,
 * text and list lines), the dialog box's size, layout and read-only multi-line editor, and that
 * each of its two buttons ends the modal loop of the window holding the box with its own result.
 * The last test is parameterised by button and expected result.
 */
#include "AgreementText.h"
#include "AppTestSupport.h"
#include "VYR_AgreementDialogBox.h"

TEST (AgreementText, HasTheFormOfTheProductsAgreement)
{
    const juce::String text (AgreementText::text);
    juce::StringArray lines;
    // Splits at each "\n" with no quote characters, so a line holding only spaces or tabs stays a
    // line of its own.
    lines.addTokens (text, "\n", {});

    EXPECT_EQ (text.length(), 3832);
    EXPECT_EQ (text.getNumBytesAsUTF8(), (size_t) text.length()) << "ASCII only";
    EXPECT_FALSE (text.containsChar ('\r'));
    // ASSERT rather than EXPECT, because the checks below index lines[35].
    ASSERT_EQ (lines.size(), 36);
    EXPECT_EQ (lines[0], "VYR2 License and Legal Information ");
    EXPECT_EQ (lines[35], " \t\t");

    int blankLines = 0, textLines = 0, listItems = 0, listItemsWithBlank = 0;

    // The last line, index 35, is left out here because it is checked on its own above.
    for (int i = 0; i < 35; ++i)
    {
        const auto& line = lines[i];

        // A blank line is a single space, not an empty string.
        if (line == " ")
        {
            ++blankLines;
            continue;
        }

        ++textLines;
        EXPECT_LE (line.length(), 639);
        // Both dash forms count as list items; the "- \t" form is also counted separately below.
        listItems += line.startsWith ("-\t") || line.startsWith ("- \t") ? 1 : 0;
        listItemsWithBlank += line.startsWith ("- \t") ? 1 : 0;
    }

    // 11 blank and 24 text lines together make up the 35 lines the loop visits.
    EXPECT_EQ (blankLines, 11);
    EXPECT_EQ (textLines, 24);
    EXPECT_EQ (listItems, 10);
    EXPECT_EQ (listItemsWithBlank, 2);
}

TEST (AgreementDialogBox, ShowsTheTextReadOnlyBesideItsTwoButtons)
{
    VYR_AgreementDialogBox box;

    EXPECT_EQ (box.getWidth(), 650);
    EXPECT_EQ (box.getHeight(), 500);
    EXPECT_EQ (box.textEditor->getText(), juce::String (AgreementText::text));
    EXPECT_TRUE (box.textEditor->isReadOnly());
    EXPECT_TRUE (box.textEditor->isMultiLine());
    EXPECT_EQ (box.textEditor->getBounds(), juce::Rectangle<int> (16, 88, 616, 344));
    EXPECT_EQ (box.buttonAgree->getButtonText(), "I Agree");
    EXPECT_EQ (box.buttonAgree->getBounds(), juce::Rectangle<int> (320, 456, 150, 24));
    EXPECT_EQ (box.buttonAgree->findColour (juce::TextButton::buttonColourId), juce::Colour (0xff8282ff));
    EXPECT_EQ (box.buttonCancel->getButtonText(), "Cancel");
    EXPECT_EQ (box.buttonCancel->getBounds(), juce::Rectangle<int> (480, 456, 150, 24));
}

class AgreementAnswerTest : public ::testing::TestWithParam<std::pair<bool, int>> {};

TEST_P (AgreementAnswerTest, EndsTheModalLoopOfTheWindowHoldingTheBox)
{
    const auto [agree, expected] = GetParam();
    juce::Component window;
    VYR_AgreementDialogBox box;
    window.addAndMakeVisible (box);
    auto& button = agree ? *box.buttonAgree : *box.buttonCancel;

    // The click is posted, so that it is delivered once runModalLoop is running and dispatching
    // messages.
    juce::MessageManager::callAsync ([&button] { button.triggerClick(); });

    EXPECT_EQ (window.runModalLoop(), expected);
}

// "I Agree" is expected to end the loop with 0 and "Cancel" with -1.
INSTANTIATE_TEST_SUITE_P (Buttons, AgreementAnswerTest,
                          ::testing::Values (std::make_pair (true, 0), std::make_pair (false, -1)));
