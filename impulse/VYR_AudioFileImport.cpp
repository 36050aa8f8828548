#include "VYR_AudioFileImport.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
    // The most samples per channel an import reads; longer files are cut there.
    constexpr juce::int64 maxImportedSamples = 0x7ffffffe;

    bool isUncompressed (const juce::AudioFormatManager& formats, const juce::AudioFormatReader& reader)
    {
        for (auto* format : formats)
            if (format->getFormatName() == reader.getFormatName())
                return ! format->isCompressed();

        return false;
    }

    /** Whether the file can hold the frames its reader declares. An uncompressed
        file stores every frame in its own bytes, so a longer claim is damage (the
        reader would make up the rest as silence). A compressed one may code an hour
        of silence in a few hundred kilobytes: its declared length stands. */
    bool holdsDeclaredFrames (const juce::AudioFormatManager& formats, const juce::AudioFormatReader& reader,
                              juce::int64 length, juce::int64 fileBytes)
    {
        if (! isUncompressed (formats, reader))
            return true;

        auto bytesPerFrame = (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);
        return bytesPerFrame <= 0 || length <= fileBytes / bytesPerFrame;
    }

    /** Storage beyond the machine's memory is refused before it is asked for: where
        memory is promised lazily, the allocation would succeed and filling it would
        not. Smaller requests that fail throw, and the import fails cleanly then. */
    bool fitsInMemory (const juce::AudioFormatReader& reader, juce::int64 length)
    {
        auto memoryBytes = (juce::int64) juce::SystemStats::getMemorySizeInMegabytes() << 20;
        auto sampleBytes = (juce::int64) reader.numChannels * length * (juce::int64) sizeof (float);
        return memoryBytes <= 0 || sampleBytes <= memoryBytes;
    }
}

std::unique_ptr<VYR_VyrSampleBuffer> loadAudioFileToSampleBuffer (const juce::String& path)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (juce::File (path)));

    if (reader == nullptr)
        return nullptr;

    auto length = juce::jmin (reader->lengthInSamples, maxImportedSamples);

    if (length < 1
         || ! holdsDeclaredFrames (formats, *reader, length, juce::File (path).getSize())
         || ! fitsInMemory (*reader, length))
        return nullptr;

    auto buffer = std::make_unique<VYR_VyrSampleBuffer> ((int) reader->numChannels, (int) length, reader->sampleRate);
    reader->read (buffer.get(), 0, (int) length, 0, true, true);
    return buffer;
}
