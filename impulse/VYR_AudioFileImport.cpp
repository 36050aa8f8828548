#include "VYR_AudioFileImport.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
    constexpr juce::int64 maxImportedSamples = 0x7ffffffe;
}

std::unique_ptr<VYR_VyrSampleBuffer> loadAudioFileToSampleBuffer (const juce::String& path)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (juce::File (path)));

    if (reader == nullptr)
        return nullptr;

    auto length = (int) juce::jmin (reader->lengthInSamples, maxImportedSamples);

    if (length < 1)
        return nullptr;

    auto buffer = std::make_unique<VYR_VyrSampleBuffer> ((int) reader->numChannels, length, reader->sampleRate);
    reader->read (buffer.get(), 0, length, 0, true, true);
    return buffer;
}
