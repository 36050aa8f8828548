/*
 * Replaces the held samples with the samples of an audio file and builds a fresh header that
 * describes them: the sample rate, the channel configuration and a sample pool with one entry per
 * channel naming the source file. The whole import runs under the object's lock. A failed load
 * leaves samples empty and returns false.
 */
#include "VYR_ImpulseFile.h"
#include "VYR_AudioFileImport.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_PresetNameComparator.h"

#include <cstdio>

using namespace ImpulseFormat;

namespace
{
    /** The rate as printf's %.20g writes it: no decimal point for a whole rate, and
        no trailing zeros after a fraction. */
    juce::String formatSampleRate (double rate)
    {
        char text[64];
        std::snprintf (text, sizeof (text), "%.20g", rate);
        return text;
    }
}

bool VYR_ImpulseFile::importAudioFile (juce::String path)
{
    const juce::ScopedLock sl (lock);
    lastError = {};

    juce::File file (path);

    if (! file.exists())
    {
        lastError = Text::fileNotFound + file.getFullPathName();
        return false;
    }

    // Cleared first, so a failed or throwing load leaves no samples rather than the previous ones,
    // while the header stays as it was until the load succeeds.
    samples.reset();

    try
    {
        // Running out of memory during the load is swallowed here, and samples stays null for the
        // check below.
        samples = loadAudioFileToSampleBuffer (path, lastError);
    }
    catch (const VyrMemoryException&) {}
    catch (const std::bad_alloc&) {}

    if (samples == nullptr)
        return false;

    // Reached only with samples loaded, so the previous header, presets included, is replaced only
    // after a successful load.
    header = createRootElement();
    header->setAttribute (Attribute::sampleRate, formatSampleRate (samples->sampleRate));
    setChannelConf (2);

    auto* pool = getOrCreateChildElement (header.get(), Tag::samplePool);
    // The pool's channel count is what headerAgreesWithSamples later compares with the loaded
    // buffer.
    pool->setAttribute (Attribute::number, samples->getNumChannels());

    for (int channel = 0; channel < samples->getNumChannels(); ++channel)
    {
        auto* channelElement = pool->createNewChildElement (Tag::sampleData);
        channelElement->setAttribute (Attribute::channel, channel);
        channelElement->setAttribute (Attribute::numSamples, samples->getNumSamples());
        channelElement->setAttribute (Attribute::description, Text::importDescription);
        channelElement->setAttribute (Attribute::originalFile, path);
    }

    state = stateImportedAudio;
    return true;
}
