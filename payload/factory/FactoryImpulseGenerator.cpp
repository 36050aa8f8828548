// Writes the ten stand-in factory impulse files through the impulse-file library,
// so that they are exactly what the plug-in and the setup's preset merge read.
//
// usage: vyr_factory_impulses <output folder> <file name>...
//
// The file names come from the payload's list, in install order, one for each
// room below; a name that does not fit its room stops the build.
//
// A file is only replaced when its bytes change, which keeps a rebuild from
// touching the payload table.

#include "FactoryImpulseSynthesis.h"
#include "VYR_ImpulseFile.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_PresetNameComparator.h"

#include <iostream>
#include <vector>

namespace
{
    using FactoryImpulseSynthesis::Room;

    constexpr juce::uint32 baseSeed = 20261212;
    constexpr int stereo = 2;
    constexpr int trueStereo = 4;
    constexpr bool scrambled = true;
    constexpr bool plain = false;
    constexpr bool pinkNoise = true;
    constexpr bool room = false;
    constexpr double pinkNoiseSeconds = 3.0;

    // The channel configuration that the library's audio import writes for every
    // file; nothing in the setup reads it, so the factory files carry the same.
    constexpr int channelConf = 2;

    /** What a preset of the factory files holds: a plug-in setting, opaque to the setup. */
    struct FactoryPreset
    {
        const char* name;
        const char* data;
    };

    const FactoryPreset factoryPresets[] =
    {
        { "Natural",        "dry=0.0;wet=-9.0;predelay=0;lowcut=20;highcut=20000;width=100" },
        { "Warm Vocals",    "dry=0.0;wet=-12.0;predelay=18;lowcut=120;highcut=9000;width=80" },
        { "Small Ensemble", "dry=-2.0;wet=-8.0;predelay=6;lowcut=60;highcut=14000;width=100" },
        { "Drums Tight",    "dry=0.0;wet=-14.0;predelay=0;lowcut=150;highcut=12000;width=120" },
        { "Vocal Booth",    "dry=0.0;wet=-18.0;predelay=4;lowcut=100;highcut=16000;width=60" },
        { "Wide",           "dry=-1.0;wet=-10.0;predelay=10;lowcut=40;highcut=18000;width=150" },
        { "Choir",          "dry=-3.0;wet=-6.0;predelay=30;lowcut=80;highcut=10000;width=110" },
        { "Organ",          "dry=-6.0;wet=-3.0;predelay=0;lowcut=20;highcut=12000;width=100" },
        { "Distant",        "dry=-20.0;wet=-4.0;predelay=45;lowcut=100;highcut=7000;width=90" },
        { "Strings",        "dry=-2.0;wet=-8.0;predelay=20;lowcut=60;highcut=15000;width=120" },
        { "Piano Trio",     "dry=-1.0;wet=-10.0;predelay=12;lowcut=50;highcut=16000;width=100" },
        { "Test Level",     "dry=-96.0;wet=0.0;predelay=0;lowcut=20;highcut=20000;width=100" },
        { "Calibration",    "dry=-96.0;wet=-18.0;predelay=0;lowcut=20;highcut=20000;width=100" },
    };

    struct FactoryFile
    {
        int numChannels;
        bool isScrambled;
        bool isPinkNoise;
        Room room;
        const char* picture;
        std::vector<const char*> presets;
    };

    // The ten files in install order. Each row: channel layout, sample coding,
    // kind; then the room as { length s, decay s, treble decay ratio,
    // predelay ms, early reflections, their spread ms }; the picture text; the presets.
    const std::vector<FactoryFile> factoryFiles =
    {
        { stereo,     plain,     room,      { 0.9,  0.55, 0.45,  2.5, 14,  25.0 },
          "Ordwens Living Room: a furnished living room, close and warm",
          { "Natural", "Warm Vocals", "Small Ensemble" } },
        { stereo,     plain,     room,      { 0.7,  0.35, 0.60,  3.0, 12,  18.0 },
          "Recording Studio: a treated live room, short and even",
          { "Natural", "Drums Tight", "Vocal Booth" } },
        { trueStereo, scrambled, room,      { 0.7,  0.35, 0.60,  3.0, 12,  18.0 },
          "Recording Studio: a treated live room, short and even",
          { "Natural", "Drums Tight", "Vocal Booth", "Wide" } },
        { stereo,     scrambled, room,      { 6.0,  4.20, 0.55, 22.0, 24, 120.0 },
          "Church: a stone nave with a long, dark decay",
          { "Natural", "Choir", "Organ", "Distant" } },
        { trueStereo, plain,     room,      { 6.0,  4.20, 0.55, 22.0, 24, 120.0 },
          "Church: a stone nave with a long, dark decay",
          { "Natural", "Choir", "Organ", "Distant", "Wide" } },
        { stereo,     plain,     room,      { 3.2,  2.20, 0.60, 15.0, 20,  80.0 },
          "Theatre: a seated hall with a balcony",
          { "Natural", "Strings", "Distant" } },
        { trueStereo, scrambled, room,      { 3.2,  2.20, 0.60, 15.0, 20,  80.0 },
          "Theatre: a seated hall with a balcony",
          { "Natural", "Strings", "Distant", "Wide" } },
        { stereo,     plain,     room,      { 2.0,  1.30, 0.70,  8.0, 18,  50.0 },
          "Jazz Chamber: a wooden club room, lively and round",
          { "Natural", "Piano Trio" } },
        { trueStereo, plain,     room,      { 2.0,  1.30, 0.70,  8.0, 18,  50.0 },
          "Jazz Chamber: a wooden club room, lively and round",
          { "Natural", "Piano Trio", "Wide" } },
        { stereo,     plain,     pinkNoise, { pinkNoiseSeconds, 0, 0, 0, 0, 0 },
          "Pink Noise: a noise burst for setting levels",
          { "Test Level", "Calibration" } },
    };

    /** A file name fits a row when it begins with the room that the picture names
        and says "true stereo" exactly when the row has four channels. */
    bool fits (const FactoryFile& spec, const juce::String& fileName)
    {
        const auto roomName = juce::String (spec.picture).upToFirstOccurrenceOf (":", false, false);
        return fileName.startsWith (roomName)
            && fileName.contains ("true stereo") == (spec.numChannels == trueStereo);
    }

    const char* const stereoChannelNames[] = { "left", "right" };
    const char* const trueStereoChannelNames[] = { "left to left", "left to right", "right to left", "right to right" };

    juce::String findPresetData (const juce::String& name)
    {
        for (auto& preset : factoryPresets)
            if (name == preset.name)
                return preset.data;

        jassertfalse;
        return {};
    }

    void describeChannels (juce::XmlElement& header, int numChannels, int numSamples)
    {
        using namespace ImpulseFormat;
        auto* pool = getOrCreateChildElement (&header, Tag::samplePool);
        pool->setAttribute (Attribute::number, numChannels);

        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto* element = pool->createNewChildElement (Tag::sampleData);
            element->setAttribute (Attribute::channel, channel);
            element->setAttribute (Attribute::numSamples, numSamples);
            element->setAttribute (Attribute::description, numChannels == trueStereo ? trueStereoChannelNames[channel]
                                                                                     : stereoChannelNames[channel]);
            element->setAttribute (Attribute::originalFile, juce::String());
        }
    }

    bool writeFactoryFile (const FactoryFile& spec, juce::uint32 seed, const juce::File& target)
    {
        auto samples = spec.isPinkNoise ? FactoryImpulseSynthesis::synthesisePinkNoise (spec.room.lengthSeconds, spec.numChannels, seed)
                                        : FactoryImpulseSynthesis::synthesiseRoom (spec.room, spec.numChannels, seed);
        VYR_ImpulseFile file;
        auto& header = file.getHeader();
        header.setAttribute (ImpulseFormat::Attribute::sampleRate, (int) FactoryImpulseSynthesis::sampleRate);
        file.setChannelConf (channelConf);

        if (spec.isScrambled)
            header.setAttribute (ImpulseFormat::Attribute::crypted, "true");

        describeChannels (header, spec.numChannels, samples.getNumSamples());
        file.setPicture (spec.picture);

        for (auto* name : spec.presets)
            file.setPreset (name, findPresetData (name));

        for (int channel = 0; channel < spec.numChannels; ++channel)
            file.attachChannelData (channel, samples.getWritePointer (channel), samples.getNumSamples());

        return file.save (target.getFullPathName());
    }

    /** Moves the freshly written file over the target unless the target already
        holds the same bytes; then the target keeps its time stamp. */
    bool replaceIfChanged (const juce::File& written, const juce::File& target)
    {
        if (target.existsAsFile() && target.getSize() == written.getSize())
        {
            juce::MemoryBlock old, fresh;
            if (target.loadFileAsData (old) && written.loadFileAsData (fresh) && old == fresh)
                return written.deleteFile();
        }

        return written.replaceFileIn (target);
    }
}

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: vyr_factory_impulses <output folder> <file name>...\n";
        return 2;
    }

    const juce::File outputFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::StringArray fileNames (argv + 2, argc - 2);

    if (fileNames.size() != (int) factoryFiles.size())
    {
        std::cerr << "expected " << factoryFiles.size() << " file names, got " << fileNames.size() << "\n";
        return 2;
    }

    for (size_t index = 0; index < factoryFiles.size(); ++index)
    {
        if (! fits (factoryFiles[index], fileNames[(int) index]))
        {
            std::cerr << "\"" << fileNames[(int) index] << "\" does not fit the room \"" << factoryFiles[index].picture << "\"\n";
            return 2;
        }
    }

    const auto staging = outputFolder.getChildFile (".factory-staging");

    if (! staging.createDirectory())
    {
        std::cerr << "cannot create " << staging.getFullPathName() << "\n";
        return 1;
    }

    for (size_t index = 0; index < factoryFiles.size(); ++index)
    {
        const auto& fileName = fileNames[(int) index];
        const auto written = staging.getChildFile (fileName);
        const auto target = outputFolder.getChildFile (fileName);

        if (! writeFactoryFile (factoryFiles[index], baseSeed + (juce::uint32) index, written)
            || ! replaceIfChanged (written, target))
        {
            std::cerr << "cannot write " << target.getFullPathName() << "\n";
            staging.deleteRecursively();
            return 1;
        }
    }

    staging.deleteRecursively();
    return 0;
}
