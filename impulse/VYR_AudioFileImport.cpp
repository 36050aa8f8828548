#include "VYR_AudioFileImport.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
    constexpr juce::int64 maxImportedSamples = 0x7ffffffe;

    // A damaged header can claim billions of frames in a file of a few bytes, and
    // the reader fills what the file lacks with silence. Compressed formats hold
    // at most some tens of float bytes per stored byte, so this only stops damage.
    constexpr juce::int64 maxSampleBytesPerFileByte = 256;
    constexpr juce::int64 sampleBytesFloor = 64 << 20;

    bool fitsInMemoryBound (const juce::AudioFormatReader& reader, juce::int64 length, juce::int64 fileBytes)
    {
        auto limit = sampleBytesFloor + maxSampleBytesPerFileByte * fileBytes;
        return length <= limit / ((juce::int64) juce::jmax (1u, reader.numChannels) * (juce::int64) sizeof (float));
    }
}

std::unique_ptr<VYR_VyrSampleBuffer> loadAudioFileToSampleBuffer (const juce::String& path)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (juce::File (path)));

    if (reader == nullptr)
        return nullptr;

    auto length = (int) juce::jmin (reader->lengthInSamples, maxImportedSamples);

    if (length < 1 || ! fitsInMemoryBound (*reader, length, juce::File (path).getSize()))
        return nullptr;

    auto buffer = std::make_unique<VYR_VyrSampleBuffer> ((int) reader->numChannels, length, reader->sampleRate);
    reader->read (buffer.get(), 0, length, 0, true, true);
    return buffer;
}
