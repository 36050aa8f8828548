#include "SafePropertiesFile.h"
#include "CheckedFileWriter.h"

namespace
{
    // JUCE's binary property format: "PROP", the entry count, then 0-terminated UTF-8 keys and values.
    const int binaryMagicNumber = (int) juce::ByteOrder::littleEndianInt ("PROP");

    juce::MemoryBlock toBinaryFormat (const juce::StringPairArray& properties)
    {
        juce::MemoryOutputStream out;
        out.writeInt (binaryMagicNumber);
        out.writeInt (properties.size());

        for (int i = 0; i < properties.size(); ++i)
        {
            out.writeString (properties.getAllKeys()[i]);
            out.writeString (properties.getAllValues()[i]);
        }

        return out.getMemoryBlock();
    }

    juce::PropertiesFile::Options readOnlyOptions()
    {
        juce::PropertiesFile::Options options;
        options.ignoreCaseOfKeyNames = true;
        options.doNotSave = true;
        return options;
    }
}

SafePropertiesFile::SafePropertiesFile (const juce::File& fileToUse, const Options& optionsToUse)
    : juce::PropertiesFile (fileToUse, optionsToUse),
      savingAllowed (! optionsToUse.doNotSave && optionsToUse.millisecondsBeforeSaving >= 0),
      lastSaved (getAllProperties())
{
    jassert (optionsToUse.storageFormat == storeAsBinary);
}

SafePropertiesFile::~SafePropertiesFile()
{
    // Keeps the base destructor from writing its whole copy over the file.
    setNeedsToBeSaved (false);
}

void SafePropertiesFile::propertyChanged()
{
    sendChangeMessage();

    if (savingAllowed)
        saveChanges();
}

bool SafePropertiesFile::saveChanges()
{
    const juce::ScopedLock sl (getLock());
    setNeedsToBeSaved (false);

    if (lastSaved == getAllProperties())
        return true;

    const auto& target = getFile();

    if (target == juce::File() || target.isDirectory() || ! target.getParentDirectory().createDirectory())
        return false;

    if (! writeAtomically (target, toBinaryFormat (mergeChangesInto (readFileAsItIsNow()))))
        return false;

    lastSaved = getAllProperties();
    return true;
}

juce::StringPairArray SafePropertiesFile::readFileAsItIsNow() const
{
    // A second, never-saving object reuses JUCE's loader for every format it reads.
    return juce::PropertiesFile (getFile(), readOnlyOptions()).getAllProperties();
}

juce::StringPairArray SafePropertiesFile::mergeChangesInto (juce::StringPairArray onDisk)
{
    const auto& current = getAllProperties();
    for (auto& key : lastSaved.getAllKeys())
        if (! current.containsKey (key))
            onDisk.remove (juce::StringRef (key));

    for (int i = 0; i < current.size(); ++i)
    {
        const auto& key = current.getAllKeys()[i];
        const auto& value = current.getAllValues()[i];

        if (! lastSaved.containsKey (key) || lastSaved[key] != value)
            onDisk.set (key, value);
    }

    return onDisk;
}

bool SafePropertiesFile::writeAtomically (const juce::File& target, const juce::MemoryBlock& bytes)
{
    juce::TemporaryFile temporary (target);

    return CheckedFileWriter::writeThenRename (temporary.getFile(), target, [&bytes] (juce::OutputStream& out)
    {
        return bytes.isEmpty() || out.write (bytes.getData(), bytes.getSize());
    });
}
