/*
 * Plants a factory impulse library with user presets in a folder, and checks what an installation
 * left there. plant writes every payload factory file byte for byte, then adds each planted
 * preset. The two expect functions read the folder back afterwards. All three find a file by its
 * payload index through factoryFile, so plant must run before either check.
 */
#include "FactoryLibraryFixture.h"
#include "ImpulseFixtures.h"
#include "SetupPayload.h"
#include "TestSupport.h"
#include "VYR_ImpulseFile.h"

namespace FactoryLibraryFixture
{
namespace
{
    // Loads, changes and saves the file in place. A failed assertion ends only this helper, so
    // plant goes on with the next preset.
    void addPreset (const juce::File& file, const juce::String& name, const juce::String& data)
    {
        VYR_ImpulseFile impulse;
        ASSERT_TRUE (impulse.load (file.getFullPathName()));
        impulse.setPreset (name, data);
        ASSERT_TRUE (impulse.save (file.getFullPathName()));
    }
}

juce::File factoryFile (const juce::File& folder, int index)
{
    return folder.getChildFile (SetupPayload::factoryImpulseFiles[index].installName);
}

void plant (const juce::File& folder)
{
    ASSERT_TRUE (folder.createDirectory());

    for (int i = 0; i < SetupPayload::numFactoryImpulseFiles; ++i)
        ASSERT_TRUE (factoryFile (folder, i).replaceWithData (SetupPayload::factoryImpulseFiles[i].data,
                                                              (size_t) SetupPayload::factoryImpulseFiles[i].size));

    for (auto& preset : plantedPresets)
    {
        const auto file = factoryFile (folder, preset.fileIndex);

        // Factory file 3 stays as the payload wrote it. Its preset exists only in a backup beside
        // it, named after the file plus ".setup_backupfile".
        if (preset.fileIndex != 3)
        {
            addPreset (file, preset.name, preset.data);
            continue;
        }

        // A backup's name does not end in ".vyr": the preset is added to a copy that is then renamed.
        const auto scratch = folder.getChildFile ("scratch.vyr");
        ASSERT_TRUE (file.copyFileTo (scratch));
        addPreset (scratch, preset.name, preset.data);
        ASSERT_TRUE (scratch.moveFileTo (folder.getChildFile (file.getFileName() + ".setup_backupfile")));
    }
}

// The stranded preset is looked for in factory file 3 itself, and the count rejects a leftover
// backup or scratch file. Passing therefore needs the installer to fold the backup back in and
// remove it.
void expectEveryPresetInItsFileAndNothingElse (const juce::File& folder)
{
    for (auto& preset : plantedPresets)
        EXPECT_EQ (ImpulseFixtures::presetData (factoryFile (folder, preset.fileIndex), preset.name), preset.data) << preset.name;

    juce::StringArray names;

    for (auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (file.getFileName());

    EXPECT_EQ (names.size(), SetupPayload::numFactoryImpulseFiles) << names.joinIntoString (", ");
}

void expectNoFileCutShort (const juce::File& folder)
{
    for (int i = 0; i < SetupPayload::numFactoryImpulseFiles; ++i)
        EXPECT_TRUE (ImpulseFixtures::isWholeImpulseFile (factoryFile (folder, i))) << factoryFile (folder, i).getFileName();
}
}
