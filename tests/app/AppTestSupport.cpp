/*
 * Implements the recording host, which logs each box and question and returns the answers set on
 * it. It also finds a page's direct children by kind and caption for PageView, and provides click,
 * which triggers a button and runs the message loop until the click has been delivered. A PageView
 * holds the pointers it found when it was built, so rows added or removed later show only in a new
 * view.
 */
#include "AppTestSupport.h"

namespace AppTest
{
    int RecordingHost::runAgreement()
    {
        // Counts every agreement shown and answers with the preset result, without any window.
        ++agreementsShown;
        return agreementResult;
    }

    void RecordingHost::showMessageBox (juce::MessageBoxIconType icon, const juce::String& title,
                                        const juce::String& message, const juce::String& buttonText)
    {
        boxes.push_back ({ icon, title, message, buttonText });
    }

    bool RecordingHost::showOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                         const juce::String& button1Text, const juce::String& button2Text)
    {
        // Both button captions are joined with "|" into one field, e.g. "Yes|No, abort
        // installation", so a test compares them as a single string.
        questions.push_back ({ icon, title, message, button1Text + "|" + button2Text });
        return answerYes;
    }

    namespace
    {
        // Returns the first direct child of the given kind. A button must carry the caption only
        // when one is given, while a group must match the caption exactly. Any other kind is taken
        // by kind alone.
        template <typename ComponentType>
        ComponentType* findChild (juce::Component& parent, const juce::String& text = {})
        {
            for (auto* child : parent.getChildren())
            {
                auto* found = dynamic_cast<ComponentType*> (child);

                if (found == nullptr)
                    continue;

                if constexpr (std::is_base_of_v<juce::Button, ComponentType>)
                    if (text.isNotEmpty() && found->getButtonText() != text)
                        continue;

                if constexpr (std::is_same_v<juce::GroupComponent, ComponentType>)
                    if (found->getText() != text)
                        continue;

                return found;
            }

            // A missing child is a non-fatal failure: the test goes on with a null member, and any
            // later use of it fails there.
            ADD_FAILURE() << "the page shows no such child: " << text.toStdString();
            return nullptr;
        }
    }

    PageView::PageView (VYR_SetupWindow& page)
        : groupLocations (findChild<juce::GroupComponent> (page, "1. Choose VYR Plugin Locations")),
          scanButton (findChild<juce::TextButton> (page, "DAW plugin directory scan")),
          closeButton (findChild<juce::TextButton> (page, "Close")),
          groupImpulseDir (findChild<juce::GroupComponent> (page, "2. Default Impulse-File Directory")),
          versionLabel (findChild<juce::Label> (page)),
          groupLibrary (findChild<juce::GroupComponent> (page, "3. Impulse Response Library")),
          installButton (findChild<juce::TextButton> (page, "Install")),
          cancelButton (findChild<juce::TextButton> (page, "Cancel")),
          impulseDirChooser (findChild<juce::FilenameComponent> (page)),
          viewport (findChild<juce::Viewport> (page)),
          addDirButton (findChild<juce::TextButton> (page, "add directory")),
          copyLibraryToggle (findChild<juce::ToggleButton> (page)),
          logEditor (findChild<juce::TextEditor> (page))
    {
        // Without a viewport there are no rows, so both arrays stay empty.
        if (viewport == nullptr)
            return;

        // Each child of the viewed component is either a location row or, if it is a text button,
        // taken as a remove button, in child order.
        for (auto* child : viewport->getViewedComponent()->getChildren())
        {
            if (auto* row = dynamic_cast<VYR_SetupInstallLocation*> (child))
                installLocations.add (row);
            else if (auto* button = dynamic_cast<juce::TextButton*> (child))
                removeButtons.add (button);
        }
    }

    void click (juce::Button& button)
    {
        // The click is a posted message; a marker posted after it shows when it has been delivered.
        auto delivered = std::make_shared<bool> (false);
        // The marker is posted after the click, so its delivery shows that the click's message has
        // been dispatched too.
        button.triggerClick();
        juce::MessageManager::callAsync ([delivered] { *delivered = true; });

        // Up to 10 seconds, running the dispatch loop in 5 ms slices.
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;

        while (! *delivered && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        // A fatal failure here ends only click, not the calling test.
        ASSERT_TRUE (*delivered) << "the click was never delivered";
    }
}
