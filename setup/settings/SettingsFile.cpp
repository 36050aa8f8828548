#include "SettingsFile.h"

#include "FileKind.h"
#include "SafePropertiesFile.h"
#include "SettingsFileLock.h"
#include "SetupPaths.h"

#include <cstdio>

namespace
{
    juce::PropertiesFile::Options settingsOptions (bool commonToAllUsers)
    {
        juce::PropertiesFile::Options options;
        options.applicationName = "VYR";
        options.filenameSuffix = "settings";
        options.folderName = SetupPaths::bundleIdentifier;
        options.osxLibrarySubFolder = "Preferences";
        options.commonToAllUsers = commonToAllUsers;
        options.ignoreCaseOfKeyNames = true;
        options.doNotSave = false;
        options.millisecondsBeforeSaving = 0;
        options.storageFormat = juce::PropertiesFile::storeAsBinary;
        options.processLock = nullptr;     // each save takes the lock beside the file (SettingsFileLock)
        return options;
    }

    juce::File settingsFile()            { return juce::File (SetupPaths::settingsFile); }

    juce::File earlierSettingsFile()
    {
        return juce::File (SetupPaths::earlierSettingsFolder)
                   .getChildFile (SetupPaths::bundleIdentifier)
                   .getChildFile (settingsFile().getFileName());
    }

    // One atomic rename where the two lie on one file system. Otherwise a checked copy,
    // and the earlier file is deleted only once its content is safely in place: JUCE's
    // own move would copy unchecked and delete the source, losing it on a full disk.
    void moveOnto (const juce::File& earlier, const juce::File& current)
    {
        if (std::rename (earlier.getFullPathName().toRawUTF8(), current.getFullPathName().toRawUTF8()) == 0)
            return;

        juce::MemoryBlock content;

        if (earlier.loadFileAsData (content) && SafePropertiesFile::writeAtomically (current, content))
            earlier.deleteFile();
    }

    void moveEarlierSettingsFile()
    {
        const auto earlier = earlierSettingsFile();

        // Only a regular file is a settings file to move; reading anything else could block.
        if (! FileKind::isRegularFileOrLinkToOne (earlier))
            return;

        juce::File current;

        {
            // Setting a key creates the current folder and file before the move.
            SafePropertiesFile touched (settingsFile(), settingsOptions (false));
            touched.setValue (SettingsKeys::touch, "12345");
            current = touched.getFile();
        }

        // One step among the saves of other setups; a move that cannot take the lock is tried
        // again at the next opening, as one that fails.
        if (const SettingsFileLock lock (current); lock.getResult().wasOk())
            moveOnto (earlier, current);
    }
}

SafePropertiesFile* openSettingsFile (bool commonToAllUsers)
{
    if (! commonToAllUsers)
        moveEarlierSettingsFile();

    return new SafePropertiesFile (settingsFile(), settingsOptions (commonToAllUsers));
}
