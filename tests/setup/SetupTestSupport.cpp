#include "SetupTestSupport.h"

#include "SettingsFile.h"

#include <cstdlib>
#include <sys/mount.h>

namespace SetupTest
{
    TemporaryHome::TemporaryHome()
        : folder (juce::File::createTempFile ("home")),
          previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
    {
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    TemporaryHome::~TemporaryHome()
    {
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    ScopedTmpfs::ScopedTmpfs (const juce::File& mountPointToUse)
        : mountPoint (mountPointToUse)
    {
        mountPoint.createDirectory();
        mounted = ::mount ("tmpfs", mountPoint.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=64k") == 0;
    }

    ScopedTmpfs::~ScopedTmpfs()
    {
        if (mounted)
            ::umount (mountPoint.getFullPathName().toRawUTF8());
    }

    void ScopedTmpfs::fill() const
    {
        juce::FileOutputStream filler (mountPoint.getChildFile ("filler"), 0);
        const char byte = 0;

        while (filler.write (&byte, 1)) {}
    }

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

    void storeSettings (std::initializer_list<std::pair<const char*, juce::String>> entries)
    {
        std::unique_ptr<juce::PropertiesFile> settings (openSettingsFile (false));

        for (auto& [key, value] : entries)
            settings->setValue (key, value);
    }

    void click (juce::Button& button)
    {
        button.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
}
