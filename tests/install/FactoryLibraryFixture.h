#pragma once

#include <juce_core/juce_core.h>

/**
    The ten factory files as an earlier installation left them, with user presets
    planted: in the first file, in the last, and in a backup of the fourth that an
    interrupted run left beside it. The fault tests of whole runs start from it.
*/
namespace FactoryLibraryFixture
{
    struct PlantedPreset
    {
        int fileIndex;
        const char* name;
        const char* data;
    };

    constexpr PlantedPreset plantedPresets[] { { 0, "Mine", "first file's" },
                                               { 9, "Mine too", "last file's" },
                                               { 3, "Stranded", "left in a backup" } };

    /** The factory file of that index in the payload's order. */
    juce::File factoryFile (const juce::File& folder, int index);

    /** Writes the ten factory files into the folder and plants the presets. */
    void plant (const juce::File& folder);

    /** Expects every planted preset in its factory file, and the ten factory files alone in the folder. */
    void expectEveryPresetInItsFileAndNothingElse (const juce::File& folder);

    /** Expects every factory file in the folder to read whole. */
    void expectNoFileCutShort (const juce::File& folder);
}
