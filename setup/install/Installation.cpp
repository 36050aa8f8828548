// The road of one installation, top to bottom: install() and the steps it takes, in
// their order, then the file operations that the steps share.

#include "Installation.h"

#include "FactoryImpulseFileMerge.h"
#include "InstallerTexts.h"
#include "LoggedFileWriter.h"
#include "ManualFiles.h"
#include "PluginArchive.h"
#include "SettingsFile.h"
#include "SetupPayload.h"

namespace Texts = InstallerTexts;

using SettingsPointer = std::unique_ptr<SafePropertiesFile>;

// impulseFolder stays a default File when the chosen text is no full path; install() refuses that
// case before recording or creating anything.
Installation::Installation (InstallationChoices choicesToInstall, InstallationSurroundings& surroundingsToUse)
    : choices (std::move (choicesToInstall)),
      impulseFolder (choices.impulseFolder.isFullPath() ? choices.impulseFolder.getFolder() : juce::File()),
      installLog (surroundingsToUse),
      surroundings (surroundingsToUse)
{
}

bool Installation::install()
{
    // The user settings take every row's keys and the impulse path; the common settings take only
    // the impulse path.
    const SettingsPointer userSettings (openSettingsFile (false));
    const SettingsPointer commonSettings (openSettingsFile (true));
    int numInstalled = 0;

    // Rows go first; a failure there stops before any count is recorded or the manual is written.
    if (! installRows (*userSettings, numInstalled))
        return false;

    // Refused before it is recorded, as a folder that cannot be created.
    if (! choices.impulseFolder.isFullPath())
        return failToCreateImpulseFolder (Texts::notAFullPath);

    // The steps run in this order and the first failure stops the rest; each failing step has
    // already logged why.
    if (! recordInstallation (numInstalled, *userSettings, *commonSettings)
        || ! installManual() || ! createImpulseFolder())
        return false;

    // Without the factory-library choice the installation ends successfully here.
    return ! choices.copyFactoryLibrary || installFactoryLibrary();
}

//==============================================================================
// The plug-in folders

/** Walks the rows in display order; rows without a folder take no index. */
bool Installation::installRows (SafePropertiesFile& userSettings, int& numInstalled)
{
    // numInstalled counts only rows that succeeded, so indices run over non-empty rows: rows "A",
    // "", "B" record their keys under indices 0 and 1.
    for (auto& row : choices.rows)
    {
        if (row.folder.isEmpty())
            continue;

        if (! installRow (row, numInstalled, userSettings))
            return false;

        ++numInstalled;
    }

    return true;
}

bool Installation::installRow (const InstallationRow& row, int index, SafePropertiesFile& userSettings)
{
    // A row whose text is no full path fails as a folder that cannot be created.
    if (! row.folder.isFullPath())
        return fail (Texts::cannotCreateFolder);

    const auto folder = row.folder.getFolder();

    if (! createMissingFolder (folder))
        return false;

    // createMissingFolder passes when anything exists at the path, so a plain file there is caught
    // here.
    if (! folder.isDirectory())
        return fail (folder.getFullPathName() + Texts::notADirectory);

    // A row of neither format installs no bundle and records only its location.
    if (row.format == PluginFormat::audioUnit
        && ! installBundle (SetupPayload::auPluginZip, SetupPayload::auPluginZipSize, folder,
                            userSettings, SettingsKeys::installedType (index), SettingsKeys::audioUnitTypeValue))
        return false;

    if (row.format == PluginFormat::vst
        && ! installBundle (SetupPayload::vstPluginZip, SetupPayload::vstPluginZipSize, folder,
                            userSettings, SettingsKeys::installedType (index), SettingsKeys::vstTypeValue))
        return false;

    return record (userSettings, SettingsKeys::installedLocation (index), folder.getFullPathName());
}

bool Installation::createMissingFolder (const juce::File& folder)
{
    if (folder.exists())
        return true;

    // The user is asked first; declining fails the row with its own message and creates nothing.
    const bool create = surroundings.askToCreateFolder (Texts::createFolderTitle,
                                                        Texts::createFolderQuestion + folder.getFullPathName()
                                                            + Texts::createFolderQuestionEnd,
                                                        Texts::createFolderYes,
                                                        Texts::createFolderNo);
    if (! create)
        return fail (Texts::declinedFolder);

    if (folder.createDirectory().failed())
        return fail (Texts::cannotCreateFolder);

    return true;
}

bool Installation::installBundle (const char* zip, int zipSize, const juce::File& folder,
                                  SafePropertiesFile& userSettings, const juce::String& typeKey, const char* typeValue)
{
    // installPluginZip logs its reason only as a plain line; the error the user must read is added
    // here.
    if (! installPluginZip (zip, zipSize, folder))
        return fail (Texts::cannotWriteInto + folder.getFullPathName() + Texts::closeOtherApplications);

    return record (userSettings, typeKey, typeValue);
}

//==============================================================================
// The settings, the manual and the impulse library

bool Installation::recordInstallation (int numInstalled, SafePropertiesFile& userSettings,
                                       SafePropertiesFile& commonSettings)
{
    const auto impulsePath = impulseFolder.getFullPathName();

    // The && chain stops at the first key that cannot be stored; the row count is stored before
    // either path.
    return record (userSettings, SettingsKeys::numberInstalledLocations, numInstalled)
        && record (userSettings, SettingsKeys::defaultImpulsePath, impulsePath)
        && record (commonSettings, SettingsKeys::defaultImpulsePath, impulsePath);
}

bool Installation::installManual()
{
    const auto commonTarget = getCommonManualFile();
    // The common manual location is used when it is writable, otherwise the user's; the log line
    // says which.
    const bool common = commonTarget.hasWriteAccess();
    log (common ? Texts::copyManualCommon : Texts::copyManualUser, false);

    if (! writeFile (common ? commonTarget : getUserManualFile(), SetupPayload::manualPdf, SetupPayload::manualPdfSize))
        return fail (Texts::installationAborted);

    return true;
}

bool Installation::createImpulseFolder()
{
    const auto result = impulseFolder.createDirectory();
    // A failed creation reports the system's error message after the folder's name.
    return result.wasOk() || failToCreateImpulseFolder (result.getErrorMessage());
}

/** Names the folder by its full path ("~/x" and "/a/b/" as the folder they stand for); a text
    that is no full path names no folder, and is shown as the user wrote it. */
bool Installation::failToCreateImpulseFolder (const juce::String& reason)
{
    // For example, the text "impulses" is no full path, so the message shows "impulses" as typed.
    const auto name = choices.impulseFolder.isFullPath() ? impulseFolder.getFullPathName() : choices.impulseFolder.text;
    return fail (Texts::cannotCreateImpulseDir + name + Texts::impulseDirEnd + reason);
}

bool Installation::installFactoryLibrary()
{
    // Files are written in payload order; the first that fails aborts the rest, and those already
    // written stay in place.
    for (auto& factoryFile : SetupPayload::factoryImpulseFiles)
        if (! writeImpulseFile (impulseFolder.getChildFile (factoryFile.installName),
                                factoryFile.data, factoryFile.size))
            return fail (Texts::installationAborted);

    return true;
}

//==============================================================================
// Operations the steps share

void Installation::log (const juce::String& text, bool isError)
{
    installLog (text, isError);
}

bool Installation::fail (const juce::String& message)
{
    log (message, true);
    return false;
}

/** Stores one key; a settings file that cannot be written ends the installation as any other file does. */
bool Installation::record (SafePropertiesFile& settings, const juce::String& key, const juce::var& value)
{
    if (settings.setValue (key, value).wasOk())
        return true;

    // Two error lines, each shown to the user: the settings file that could not be written, then
    // the abort message.
    log (Texts::cannotFinishWriting + settings.getFile().getFullPathName(), true);
    return fail (Texts::installationAborted);
}

bool Installation::writeFile (const juce::File& target, const char* data, int size)
{
    // A fresh writer per call, reporting through this installation's log.
    return LoggedFileWriter (installLog).replace (target, data, size);
}

bool Installation::installPluginZip (const char* data, int size, const juce::File& folder)
{
    // A folder without write access fails before anything is unpacked, logged as a plain line
    // rather than an error.
    if (! folder.hasWriteAccess())
    {
        log (folder.getFullPathName() + Texts::hasNoWriteAccess, false);
        return false;
    }

    PluginArchive archive (data, size);

    for (int i = 0; i < archive.getNumEntries(); ++i)
    {
        const auto entryFile = archive.getEntryFile (i, folder);

        // Every entry that already exists must be writable before any is written, so nothing is
        // unpacked when one would be refused.
        if (entryFile.exists() && ! entryFile.hasWriteAccess())
        {
            log (entryFile.getFullPathName() + Texts::hasNoWriteAccess, false);
            return false;
        }
    }

    // Only the first entry's path is logged, standing for the whole archive; an empty archive logs
    // nothing here.
    if (archive.getNumEntries() > 0)
        log (Texts::write + archive.getEntryFile (0, folder).getFullPathName(), false);

    return archive.unpackInto (folder);
}

bool Installation::writeImpulseFile (const juce::File& target, const char* bytes, int size)
{
    // Each file gets its own merge, so no backup list or target carries over from one file to the
    // next.
    return FactoryImpulseFileMerge (installLog).write (target, bytes, size);
}
