/*
 * Checks every factory impulse file in the payload, each written to its own temporary folder and
 * loaded through VYR_ImpulseFile by LoadedFactoryFile. Per-file tests check the XML outer header,
 * channel count, sample rate, sample pool and presets, then the audio: peak level, DC offset, a
 * silent last sample and low correlation between channels. Two suite-wide tests require some but
 * not all files to be scrambled, and order the rooms by reverberation times estimated from their
 * first channel.
 */
#include "SetupPayload.h"
#include "TestSupport.h"
#include "VYR_ImpulseFile.h"

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
    constexpr double factorySampleRate = 48000.0;
    // Decimal megabytes: 5,000,000 bytes.
    constexpr int maxFactoryFileBytes = 5 * 1000 * 1000;

    /** A factory file from the table, written where VYR_ImpulseFile can load it. */
    class LoadedFactoryFile
    {
    public:
        // Loading is tried only after a successful write, so a failed write shows as written ==
        // false and loaded == false.
        explicit LoadedFactoryFile (const SetupPayload::FactoryImpulseFile& row)
        {
            auto target = folder.get().getChildFile (row.installName);
            written = target.replaceWithData (row.data, (size_t) row.size);
            loaded = written && file.load (target.getFullPathName());
        }

        TestSupport::TempFolder folder;
        VYR_ImpulseFile file;
        bool written = false, loaded = false;
    };

    // The parameter is an index into SetupPayload::factoryImpulseFiles.
    class FactoryFile : public ::testing::TestWithParam<int>
    {
    protected:
        const SetupPayload::FactoryImpulseFile& row() const   { return SetupPayload::factoryImpulseFiles[GetParam()]; }
    };

    // The largest absolute sample over all channels.
    double peakOf (const juce::AudioBuffer<float>& buffer)
    {
        double peak = 0.0;
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            peak = std::max (peak, (double) buffer.getMagnitude (channel, 0, buffer.getNumSamples()));
        return peak;
    }

    // The DC offset of one channel.
    double meanOf (const float* samples, int numSamples)
    {
        double sum = 0.0;
        for (int i = 0; i < numSamples; ++i)
            sum += samples[i];
        return sum / numSamples;
    }

    /** Pearson correlation of two channels over their whole length. */
    double correlation (const float* a, const float* b, int numSamples)
    {
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (int i = 0; i < numSamples; ++i)
        {
            ab += (double) a[i] * b[i];
            aa += (double) a[i] * a[i];
            bb += (double) b[i] * b[i];
        }
        return ab / std::sqrt (aa * bb);
    }

    /** Reverberation time from the backward-integrated energy (Schroeder): the
        time of the fall from -5 to -35 dB, times two. */
    double reverberationSeconds (const float* samples, int numSamples)
    {
        std::vector<double> remaining ((size_t) numSamples + 1, 0.0);
        for (int i = numSamples - 1; i >= 0; --i)
            remaining[(size_t) i] = remaining[(size_t) i + 1] + (double) samples[i] * samples[i];

        auto timeAtLevel = [&] (double decibels)
        {
            const double level = remaining[0] * std::pow (10.0, decibels / 10.0);
            int i = 0;
            while (i < numSamples && remaining[(size_t) i] > level)
                ++i;
            return i / factorySampleRate;
        };

        return 2.0 * (timeAtLevel (-35.0) - timeAtLevel (-5.0));
    }
}

TEST_P (FactoryFile, LoadsWithPictureChannelsAndPresets)
{
    SCOPED_TRACE (row().installName);
    LoadedFactoryFile factory (row());
    ASSERT_TRUE (factory.written);
    ASSERT_TRUE (factory.loaded) << factory.file.getLog();

    EXPECT_LT (row().size, maxFactoryFileBytes);
    // fromUTF8 without a size reads up to the first zero byte, so only the text header before it
    // is parsed.
    auto outerHeader = juce::XmlDocument::parse (juce::String::fromUTF8 (row().data));
    ASSERT_NE (outerHeader, nullptr);
    EXPECT_TRUE (outerHeader->hasTagName ("VyrImpulseFile"));
    EXPECT_EQ (outerHeader->getStringAttribute ("version"), "2.1");
    EXPECT_TRUE (juce::String (row().data).startsWith ("<?xml"));

    EXPECT_EQ (factory.file.getState(), VYR_ImpulseFile::stateLoadedFromFile);
    EXPECT_TRUE (factory.file.getPicture().isNotEmpty());

    auto* samples = factory.file.getSamples();
    ASSERT_NE (samples, nullptr);
    // Files whose names contain "true stereo" carry four channels, the others two.
    const bool trueStereo = juce::String (row().installName).contains ("true stereo");
    EXPECT_EQ (samples->getNumChannels(), trueStereo ? 4 : 2);
    EXPECT_GT (samples->getNumSamples(), 0);
    EXPECT_EQ (samples->sampleRate, factorySampleRate);

    // The pool describes every channel with the buffer's one length: the channels are equally long.
    auto* pool = factory.file.getHeader().getChildByName ("IRSamplePool");
    ASSERT_NE (pool, nullptr);
    EXPECT_EQ (pool->getNumChildElements(), samples->getNumChannels());
    for (auto* channel : pool->getChildIterator())
        EXPECT_EQ (channel->getIntAttribute ("NumSamples"), samples->getNumSamples());

    auto presets = factory.file.getPresetNames();
    EXPECT_GE (presets.size(), 2);
    EXPECT_LE (presets.size(), 5);
    for (auto& name : presets)
        EXPECT_TRUE (factory.file.getPresetData (name).isNotEmpty()) << name;
}

TEST_P (FactoryFile, IsCleanAudio)
{
    SCOPED_TRACE (row().installName);
    LoadedFactoryFile factory (row());
    ASSERT_TRUE (factory.loaded);
    auto& samples = *factory.file.getSamples();

    const double peak = peakOf (samples);
    EXPECT_GT (peak, 0.1);
    EXPECT_LT (peak, 1.0);

    for (int channel = 0; channel < samples.getNumChannels(); ++channel)
    {
        auto* data = samples.getReadPointer (channel);
        EXPECT_LT (std::abs (meanOf (data, samples.getNumSamples())), 1.0e-4 * peak) << "channel " << channel;
        // Exactly zero, so the response ends without a click.
        EXPECT_EQ (data[samples.getNumSamples() - 1], 0.0f) << "ends without a click";

        for (int other = channel + 1; other < samples.getNumChannels(); ++other)
            EXPECT_LT (std::abs (correlation (data, samples.getReadPointer (other), samples.getNumSamples())), 0.5)
                << "channels " << channel << " and " << other;
    }
}

// Each test name is the install name without its extension, letters only: "Church stereo.vyr"
// becomes "Churchstereo".
INSTANTIATE_TEST_SUITE_P (Payload, FactoryFile, ::testing::Range (0, SetupPayload::numFactoryImpulseFiles),
    [] (const auto& testInfo)
    {
        return juce::String (SetupPayload::factoryImpulseFiles[testInfo.param].installName)
                   .upToLastOccurrenceOf (".", false, false).retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
                   .toStdString();
    });

// At least two files must be scrambled and at least two plain.
TEST (FactoryFiles, HoldBothScrambledAndPlainSamples)
{
    int scrambledFiles = 0;
    for (auto& row : SetupPayload::factoryImpulseFiles)
    {
        LoadedFactoryFile factory (row);
        ASSERT_TRUE (factory.loaded) << row.installName;
        scrambledFiles += factory.file.isCrypted() ? 1 : 0;
    }

    EXPECT_GE (scrambledFiles, 2);
    EXPECT_LE (scrambledFiles, SetupPayload::numFactoryImpulseFiles - 2);
}

// True-stereo and Pink files are skipped and only channel 0 is measured; a name below that was
// never measured reads as 0.0, because std::map::operator[] inserts a default.
TEST (FactoryFiles, DecayTimesFitTheRooms)
{
    std::map<juce::String, double> seconds;
    for (auto& row : SetupPayload::factoryImpulseFiles)
    {
        if (juce::String (row.installName).contains ("true stereo") || juce::String (row.installName).startsWith ("Pink"))
            continue;

        LoadedFactoryFile factory (row);
        ASSERT_TRUE (factory.loaded) << row.installName;
        auto& samples = *factory.file.getSamples();
        seconds[row.installName] = reverberationSeconds (samples.getReadPointer (0), samples.getNumSamples());
    }

    const auto studio = seconds["Recording Studio stereo.vyr"];
    const auto livingRoom = seconds["Ordwens Living Room.vyr"];
    const auto jazzChamber = seconds["Jazz Chamber stereo.vyr"];
    const auto theatre = seconds["Theatre stereo.vyr"];
    const auto church = seconds["Church stereo.vyr"];

    EXPECT_LT (studio, livingRoom);
    EXPECT_LT (livingRoom, 0.8);
    EXPECT_LT (livingRoom, jazzChamber);
    EXPECT_LT (jazzChamber, theatre);
    EXPECT_LT (theatre, church);
    EXPECT_GT (church, 3.0);
}
