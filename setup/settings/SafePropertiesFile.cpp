#include "SafePropertiesFile.h"

#include "CheckedFileWriter.h"
#include "SettingsFormat.h"

namespace
{
    /**
        Holds the process lock for one read-merge-write. Other setups hold it for a few
        milliseconds; one that cannot be had in time (its file cannot be opened, or its
        holder is stuck) does not stop the save, which still replaces the file whole.
    */
    class ScopedProcessLock final
    {
    public:
        explicit ScopedProcessLock (juce::InterProcessLock* lockToEnter)
            : lock (lockToEnter != nullptr && lockToEnter->enter (timeoutMilliseconds) ? lockToEnter : nullptr)
        {
        }

        ~ScopedProcessLock()
        {
            if (lock != nullptr)
                lock->exit();
        }

    private:
        static constexpr int timeoutMilliseconds = 10000;
        juce::InterProcessLock* const lock;

        JUCE_DECLARE_NON_COPYABLE (ScopedProcessLock)
    };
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

void SafePropertiesFile::setValue (const juce::String& key, const juce::var& value)
{
    jassert (key.isNotEmpty());
    const auto text = value.toString();
    const auto* held = entries.find (key);

    if (key.isEmpty() || (held != nullptr && *held == text))
        return;

    entries.set (key, text);
    unsavedChanges.set (key, text);

    if (! options.doNotSave && options.millisecondsBeforeSaving >= 0)
        saveChanges();
}

bool SafePropertiesFile::saveChanges()
{
    if (unsavedChanges.size() == 0)
        return true;

    // A folder in the file's place is never replaced (JUCE's rename would even remove an empty one).
    if (options.doNotSave || file == juce::File() || file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return false;

    const ScopedProcessLock processLock (options.processLock);

    if (! mergeAndWrite())
        return false;

    unsavedChanges = {};
    return true;
}

bool SafePropertiesFile::mergeAndWrite()
{
    onDisk.refresh();
    auto& merged = onDisk.getEntries();
    unsavedChanges.forEach ([&merged] (const SettingsEntries::Entry& change) { merged.set (change.key, change.value); });

    const auto bytes = SettingsFormat::write (merged);

    if (! writeAtomically (file, bytes))
    {
        onDisk.forget();
        return false;
    }

    onDisk.rememberWritten (bytes.getSize());
    return true;
}

bool SafePropertiesFile::writeAtomically (const juce::File& target, const juce::MemoryBlock& bytes)
{
    // One fixed name beside the target, as the installer's own temporary files have: what a
    // save cut short by a kill leaves behind, the next save removes.
    const juce::File temporary (target.getFullPathName() + ".setup_tempfile");
    temporary.deleteFile();

    return CheckedFileWriter::writeThenRename (temporary, target, [&bytes] (juce::OutputStream& out)
    {
        return bytes.isEmpty() || out.write (bytes.getData(), bytes.getSize());
    });
}
