/*
 * Helpers for setup tests. TemporaryHome points HOME at a fresh folder and restores the old value
 * afterwards. RecordingHost stands in for the real host, recording message boxes and counting
 * agreement runs and quit calls. settingsFile and storeSettings reach the settings file through
 * "~", so inside a TemporaryHome they touch only the temporary folder. click drives a button
 * through the message loop until the click has been handled.
 */
#include "SetupTestSupport.h"

#include "SettingsFile.h"

#include <cstdlib>
#include <unistd.h>

namespace SetupTest
{
    // previousHome is read while this member list runs, before the constructor body replaces HOME.
    TemporaryHome::TemporaryHome()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      // The process id keeps tests that run side by side apart.
                      .getNonexistentChildFile ("vyr-setup-test-home-" + juce::String (::getpid()), "", false)),
          previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    // HOME is restored before the folder is deleted, so nothing that runs afterwards resolves "~"
    // to a folder that no longer exists.
    TemporaryHome::~TemporaryHome()
    {
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    // Counts each call and returns whatever agreementResult the test preset.
    int RecordingHost::runAgreement()
    {
        ++agreementsShown;
        return agreementResult;
    }

    void RecordingHost::showMessageBox (juce::MessageBoxIconType icon, const juce::String& title,
                                        const juce::String& message, const juce::String& buttonText)
    {
        boxes.push_back ({ icon, title, message, buttonText });
    }

    // Any OK/Cancel box fails the current test, then answers false so the code under test can
    // carry on.
    bool RecordingHost::showOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String&,
                                         const juce::String&, const juce::String&)
    {
        ADD_FAILURE() << "the page asked a question that no test expects";
        return false;
    }

    juce::File settingsFile()
    {
        return juce::File ("~/Music/Audio Music Apps/VYR Audio Tools/VYR.settings");
    }

    // Values are set in list order, and their results are not checked. The settings object is
    // destroyed when this function returns.
    void storeSettings (std::initializer_list<std::pair<const char*, juce::String>> entries)
    {
        std::unique_ptr<juce::PropertiesFile> settings (openSettingsFile (false));

        for (auto& [key, value] : entries)
            settings->setValue (key, value);
    }

    void click (juce::Button& button)
    {
        // The click is a posted message; a marker posted after it shows when it has been delivered.
        auto delivered = std::make_shared<bool> (false);
        button.triggerClick();
        juce::MessageManager::callAsync ([delivered] { *delivered = true; });

        // Allows the click up to ten seconds, running the dispatch loop in 5 ms slices until the
        // marker posted after the click has run.
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;

        while (! *delivered && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        ASSERT_TRUE (*delivered) << "the click was never delivered";
    }
}
