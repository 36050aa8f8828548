#include "SafePropertiesFile.h"

#include "CheckedFileWriter.h"
#include "FileKind.h"
#include "FileMove.h"
#include "SettingsFileLock.h"
#include "SettingsFormat.h"
#include "SetupPaths.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace
{
    /** Creates the folder and its missing parents. Another setup may create any of them at
        the same moment: a folder that is there after the attempt is as good as made. */
    juce::Result createFolder (const juce::File& folder)
    {
        if (folder.isDirectory())
            return juce::Result::ok();

        const auto parent = folder.getParentDirectory();

        if (parent != folder)
            if (const auto parentMade = createFolder (parent); parentMade.failed())
                return parentMade;

        if (::mkdir (folder.getFullPathName().toRawUTF8(), 0777) == 0 || folder.isDirectory())
            return juce::Result::ok();

        return juce::Result::fail ("Can't create folder " + folder.getFullPathName() + ": " + juce::String (std::strerror (errno)));
    }

    juce::File temporaryFileFor (const juce::File& target)
    {
        return target.getSiblingFile (target.getFileName() + SetupPaths::temporaryFileSuffix);
    }

    /** Moves the file to the first free name of "<name>.setup_keptfile", "<name>(2).setup_keptfile", ... */
    bool keepAside (const juce::File& file)
    {
        constexpr int maxNumber = 1000;

        for (int number = 1; number <= maxNumber; ++number)
        {
            const auto name = file.getFileName() + (number > 1 ? "(" + juce::String (number) + ")" : juce::String())
                            + SetupPaths::keptFileSuffix;

            if (FileMove::withoutReplacing (file, file.getSiblingFile (name)))
                return true;

            if (errno != EEXIST)
                return false;
        }

        return false;
    }
}

SafePropertiesFile::SafePropertiesFile (const juce::File& fileToUse, const juce::PropertiesFile::Options& optionsToUse)
    : file (fileToUse),
      options (optionsToUse),
      onDisk (fileToUse)
{
    jassert (optionsToUse.storageFormat == juce::PropertiesFile::storeAsBinary);
    jassert (optionsToUse.ignoreCaseOfKeyNames);

    // Reading needs no lock: every writer replaces the file in one rename.
    onDisk.refresh();
    entries = onDisk.getEntries();

    if (! options.doNotSave)
        removeLeftoverTemporaryFile();
}

juce::String SafePropertiesFile::getValue (const juce::String& key, const juce::String& defaultValue) const
{
    const auto* value = entries.find (key);
    return value != nullptr ? *value : defaultValue;
}

int SafePropertiesFile::getIntValue (const juce::String& key, int defaultValue) const
{
    const auto* value = entries.find (key);
    return value != nullptr ? value->getIntValue() : defaultValue;
}

bool SafePropertiesFile::containsKey (const juce::String& key) const
{
    return entries.find (key) != nullptr;
}

juce::Result SafePropertiesFile::setValue (const juce::String& key, const juce::var& value)
{
    jassert (key.isNotEmpty());
    const auto text = value.toString();
    const auto* held = entries.find (key);

    if (key.isEmpty())
        return juce::Result::fail ("A settings key can't be empty");

    if (held == nullptr || *held != text)
    {
        entries.set (key, text);
        unsavedChanges.set (key, text);
    }

    if (options.doNotSave || options.millisecondsBeforeSaving < 0)
        return juce::Result::ok();

    // Also when the value was held already: a change whose save failed is still unsaved.
    return saveChanges();
}

juce::Result SafePropertiesFile::saveChanges()
{
    if (unsavedChanges.size() == 0)
        return juce::Result::ok();

    if (options.doNotSave || file == juce::File())
        return juce::Result::fail ("The settings are not to be saved");

    // A folder in the file's place is never replaced (a rename would even remove an empty one).
    if (file.isDirectory())
        return juce::Result::fail (file.getFullPathName() + " is a Directory");

    if (const auto folderMade = createFolder (file.getParentDirectory()); folderMade.failed())
        return folderMade;

    const SettingsFileLock lock (file);

    if (lock.getResult().failed())
        return lock.getResult();

    if (const auto written = mergeAndWrite(); written.failed())
        return written;

    unsavedChanges = {};
    return juce::Result::ok();
}

juce::Result SafePropertiesFile::mergeAndWrite()
{
    onDisk.refresh();

    // What could not be read may hold keys that others read: it goes aside, never under.
    if (onDisk.isUnreadable())
    {
        if (! keepAside (file))
            return juce::Result::fail ("Can't keep " + file.getFullPathName() + " aside: " + juce::String (std::strerror (errno)));

        onDisk.refresh();
    }

    auto& merged = onDisk.getEntries();
    unsavedChanges.forEach ([&merged] (const SettingsEntries::Entry& change) { merged.set (change.key, change.value); });

    const auto bytes = SettingsFormat::write (merged);

    if (! writeAtomically (file, bytes))
    {
        onDisk.forget();
        return juce::Result::fail ("Can't write " + file.getFullPathName());
    }

    onDisk.rememberWritten (bytes.getSize());
    return juce::Result::ok();
}

void SafePropertiesFile::removeLeftoverTemporaryFile()
{
    const auto temporary = temporaryFileFor (file);

    if (! FileKind::isNameTaken (temporary))
        return;

    // A save under way in another setup holds the lock while its temporary file exists:
    // only a file that nobody is writing is a leftover.
    const SettingsFileLock lock (file, 0);

    if (lock.getResult().wasOk())
        temporary.deleteFile();
}

bool SafePropertiesFile::writeAtomically (const juce::File& target, const juce::MemoryBlock& bytes)
{
    // One fixed name beside the target, as the installer's own temporary files have: what a
    // save cut short by a kill leaves behind, the next save removes.
    const auto temporary = temporaryFileFor (target);
    temporary.deleteFile();

    return CheckedFileWriter::writeThenRename (temporary, target, [&bytes] (juce::OutputStream& out)
    {
        return bytes.isEmpty() || out.write (bytes.getData(), bytes.getSize());
    });
}
