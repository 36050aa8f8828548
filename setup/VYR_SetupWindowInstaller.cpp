// The installer's members of VYR_SetupWindow: what "Install" does.

#include "VYR_SetupWindow.h"
#include "FactoryImpulseFileMerge.h"
#include "InstallerTexts.h"
#include "LoggedFileWriter.h"
#include "ManualFiles.h"
#include "PluginArchive.h"
#include "SettingsFile.h"
#include "SetupPayload.h"

namespace Texts = InstallerTexts;

namespace
{
    using SettingsPointer = std::unique_ptr<juce::PropertiesFile>;

    // Wraps page.log as an InstallLog for the file helpers. The lambda holds a reference to page,
    // so the returned function must not outlive the window.
    InstallLog logOf (VYR_SetupWindow& page)
    {
        return [&page] (const juce::String& text, bool isError) { page.log (text, isError); };
    }

    // Logs the message as an error, which also opens a warning box, and returns false. Callers can
    // therefore write return fail(...).
    bool fail (VYR_SetupWindow& page, const juce::String& message)
    {
        page.log (message, true);
        return false;
    }

    // Switches the window to the installing state and pumps messages, so the change is drawn
    // before the installation steps run.
    void showInstallingFace (VYR_SetupWindow& page)
    {
        page.logEditor->setVisible (true);
        page.closeButton->setVisible (true);
        page.cancelButton->setVisible (false);
        page.installButton->setVisible (false);
        page.host.pumpMessages (Texts::logPumpMilliseconds);
    }

    // Returns true at once for any existing path, even a file; installRow then rejects a
    // non-directory. Otherwise it asks the user. A refusal or a failed createDirectory logs an
    // error and returns false.
    bool askToCreateMissingFolder (VYR_SetupWindow& page, const juce::File& folder)
    {
        if (folder.exists())
            return true;

        const bool create = page.host.showOkCancelBox (juce::MessageBoxIconType::QuestionIcon,
                                                       Texts::createFolderTitle,
                                                       Texts::createFolderQuestion + folder.getFullPathName()
                                                           + Texts::createFolderQuestionEnd,
                                                       Texts::createFolderYes,
                                                       Texts::createFolderNo);
        if (! create)
            return fail (page, Texts::declinedFolder);

        if (folder.createDirectory().failed())
            return fail (page, Texts::cannotCreateFolder);

        return true;
    }

    // Unpacks one plug-in archive into folder, then records typeValue under typeKey. On failure
    // nothing is recorded, and the error advises closing other applications.
    bool installBundle (VYR_SetupWindow& page, const char* zip, int zipSize, const juce::File& folder,
                        juce::PropertiesFile& userSettings, const juce::String& typeKey, const char* typeValue)
    {
        if (! page.installPluginZip (zip, zipSize, folder))
            return fail (page, Texts::cannotWriteInto + folder.getFullPathName() + Texts::closeOtherApplications);

        userSettings.setValue (typeKey, typeValue);
        return true;
    }

    // The location is stored only after every selected bundle has succeeded. If both toggles are
    // on, both bundles go into the same folder. Both write to installedType(index), so the VST
    // value overwrites the AU value.
    bool installRow (VYR_SetupWindow& page, VYR_SetupInstallLocation& row, int index, juce::PropertiesFile& userSettings)
    {
        const auto folder = row.pluginDirectory->getCurrentFile();

        if (! askToCreateMissingFolder (page, folder))
            return false;

        if (! folder.isDirectory())
            return fail (page, folder.getFullPathName() + Texts::notADirectory);

        if (row.toggleAU->getToggleState()
            && ! installBundle (page, SetupPayload::auPluginZip, SetupPayload::auPluginZipSize, folder,
                                userSettings, SettingsKeys::installedType (index), SettingsKeys::audioUnitTypeValue))
            return false;

        if (row.toggleVST->getToggleState()
            && ! installBundle (page, SetupPayload::vstPluginZip, SetupPayload::vstPluginZipSize, folder,
                                userSettings, SettingsKeys::installedType (index), SettingsKeys::vstTypeValue))
            return false;

        userSettings.setValue (SettingsKeys::installedLocation (index), folder.getFullPathName());
        return true;
    }

    /** Walks the rows in display order; rows without a folder take no index. */
    bool installRows (VYR_SetupWindow& page, juce::PropertiesFile& userSettings, int& numInstalled)
    {
        // numInstalled is both the count and the next index. With rows A (folder), B (no folder)
        // and C, A gets index 0 and C gets index 1. If a row fails, the rows before it stay
        // installed with their settings set, but the count is never written.
        for (auto* row : page.installLocations)
        {
            if (row->hasNoFolder())
                continue;

            if (! installRow (page, *row, numInstalled, userSettings))
                return false;

            ++numInstalled;
        }

        return true;
    }

    void recordInstallation (int numInstalled, const juce::File& impulseFolder,
                             juce::PropertiesFile& userSettings, juce::PropertiesFile& commonSettings)
    {
        // Reached only after every row has succeeded. The impulse path is written to both the user
        // and the common settings.
        userSettings.setValue (SettingsKeys::numberInstalledLocations, numInstalled);
        userSettings.setValue (SettingsKeys::defaultImpulsePath, impulseFolder.getFullPathName());
        commonSettings.setValue (SettingsKeys::defaultImpulsePath, impulseFolder.getFullPathName());
    }

    // Uses the common manual location when it is writable, otherwise the user location. A failed
    // write aborts the installation.
    bool installManual (VYR_SetupWindow& page)
    {
        const auto commonTarget = getCommonManualFile();
        const bool common = commonTarget.hasWriteAccess();
        page.log (common ? Texts::copyManualCommon : Texts::copyManualUser, false);

        if (! page.writeFile (common ? commonTarget : getUserManualFile(),
                              SetupPayload::manualPdf, SetupPayload::manualPdfSize))
            return fail (page, Texts::installationAborted);

        return true;
    }

    bool createImpulseFolder (VYR_SetupWindow& page, const juce::File& impulseFolder)
    {
        const auto result = impulseFolder.createDirectory();

        if (result.failed())
            return fail (page, Texts::cannotCreateImpulseDir + impulseFolder.getFullPathName()
                                   + Texts::impulseDirEnd + result.getErrorMessage());
        return true;
    }

    bool installFactoryLibrary (VYR_SetupWindow& page, const juce::File& impulseFolder)
    {
        for (auto& factoryFile : SetupPayload::factoryImpulseFiles)
            if (! page.writeImpulseFile (impulseFolder.getChildFile (factoryFile.installName),
                                         factoryFile.data, factoryFile.size))
                return fail (page, Texts::installationAborted);

        return true;
    }
}

// Runs the steps in order and returns false at the first failure, which has already been logged.
// First come the row bundles and their settings, then the count and impulse path, the manual and
// the impulse folder. Factory files are written only if copyLibraryToggle is on. Steps already
// done are not undone.
bool VYR_SetupWindow::install()
{
    showInstallingFace (*this);

    // Both settings files are owned by unique_ptr and released on every return path. They are
    // dereferenced without a null check.
    const SettingsPointer userSettings (openSettingsFile (false));
    const SettingsPointer commonSettings (openSettingsFile (true));
    const auto impulseFolder = impulseDirChooser->getCurrentFile();
    int numInstalled = 0;

    if (! installRows (*this, *userSettings, numInstalled))
        return false;

    recordInstallation (numInstalled, impulseFolder, *userSettings, *commonSettings);

    // The || stops at the first failure, so the impulse folder is not created when the manual
    // fails.
    if (! installManual (*this) || ! createImpulseFolder (*this, impulseFolder))
        return false;

    // When the toggle is off, returns true without writing factory files. Otherwise returns
    // whether every factory file was written.
    return ! copyLibraryToggle->getToggleState() || installFactoryLibrary (*this, impulseFolder);
}

void VYR_SetupWindow::log (const juce::String& text, bool isError)
{
    // Appends by replacing the whole text, then moves the caret to the end. Pumping messages lets
    // each line appear while install is still running.
    logEditor->setText (logEditor->getText() + text + "\n", true);
    logEditor->setCaretPosition (Texts::caretAtEnd);
    host.pumpMessages (Texts::logPumpMilliseconds);

    // The warning box comes after the line is appended, so the log already shows the error.
    if (isError)
        host.showMessageBox (juce::MessageBoxIconType::WarningIcon, Texts::errorBoxTitle, text, {});
}

bool VYR_SetupWindow::writeFile (const juce::File& target, const char* data, int size)
{
    return LoggedFileWriter (logOf (*this)).replace (target, data, size);
}

// Checks write access to folder and to every existing entry target before unpacking anything, so a
// refusal leaves the folder unchanged. These messages are logged as non-errors; installBundle then
// reports the error.
bool VYR_SetupWindow::installPluginZip (const char* data, int size, const juce::File& folder)
{
    if (! folder.hasWriteAccess())
    {
        log (folder.getFullPathName() + Texts::hasNoWriteAccess, false);
        return false;
    }

    PluginArchive archive (data, size);

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto entryFile = archive.getEntryFile (i, folder);

        // Entries not yet on disk need only the folder's access, which was checked above.
        if (entryFile.exists() && ! entryFile.hasWriteAccess())
        {
            log (entryFile.getFullPathName() + Texts::hasNoWriteAccess, false);
            return false;
        }
    }

    // Only the first entry's path is logged, even when the archive holds several entries.
    if (archive.getNumEntries() > 0)
        log (Texts::write + archive.getEntryFile (0, folder).getFullPathName(), false);

    return archive.unpackInto (folder);
}

bool VYR_SetupWindow::writeImpulseFile (const juce::File& target, const char* bytes, int size)
{
    return FactoryImpulseFileMerge (logOf (*this)).write (target, bytes, size);
}
