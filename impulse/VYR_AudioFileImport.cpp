#include "VYR_AudioFileImport.h"

#include "RegularFileInputStream.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
    // The most samples per channel an import reads; longer files are cut there.
    constexpr juce::int64 maxImportedSamples = 0x7ffffffe;

    // Samples are decoded this many frames at a time, into pieces of storage that
    // grow from the smaller bound to the larger one.
    constexpr int framesPerRead = 1 << 16;
    constexpr int minFramesPerPiece = framesPerRead;
    constexpr int maxFramesPerPiece = 1 << 20;

    /** The file a reader decodes, watched for what the reader's own result does not
        tell: JUCE's readers make up silence for whatever they could not read, and
        report success. */
    class WatchedFileStream final : public juce::InputStream
    {
    public:
        explicit WatchedFileStream (const juce::File& file) : source (file) {}

        bool openedOk() const noexcept                  { return source.openedOk(); }
        const juce::String& getError() const noexcept   { return source.getError(); }

        /** True once a read came back with less than the file held when it was
            opened: the file was cut meanwhile, or the read failed. */
        bool readFailed() const noexcept                { return failed; }

        /** True once the reader asked for bytes beyond the file's end. */
        bool wantedMoreThanTheFileHolds() const noexcept { return overran; }

        /** True once the reader asked for more with every byte already given: a
            decoder then has nothing left to decode. */
        bool ranDry() const noexcept                    { return dry; }

        /** Forgets where the reader went while it parsed the file's head: a decoder
            may look at the end of the file before it decodes the start. */
        void forgetTheHeadsReads() noexcept             { overran = dry = false; }

        juce::int64 getTotalLength() override           { return source.getTotalLength(); }
        juce::int64 getPosition() override              { return source.getPosition(); }
        bool setPosition (juce::int64 position) override { return source.setPosition (position); }

        bool isExhausted() override
        {
            const auto exhausted = source.isExhausted();
            dry = dry || exhausted;
            return exhausted;
        }

        int read (void* destination, int maxBytesToRead) override
        {
            const auto remaining = juce::jmax ((juce::int64) 0, source.getTotalLength() - source.getPosition());

            if ((juce::int64) maxBytesToRead > remaining)
            {
                overran = true;
                dry = dry || remaining == 0;
            }

            const auto numRead = source.read (destination, maxBytesToRead);
            failed = failed || (juce::int64) numRead < juce::jmin ((juce::int64) maxBytesToRead, remaining);
            return numRead;
        }

    private:
        RegularFileInputStream source;
        bool failed = false, overran = false, dry = false;
    };

    struct OpenedReader
    {
        std::unique_ptr<juce::AudioFormatReader> reader;
        WatchedFileStream* stream = nullptr;     // owned by the reader
        bool rawSamples = false;                 // every frame in bytes of its own
    };

    /** WAV and AIFF, as JUCE reads them, hold plain samples. Other formats may code
        them (the platform's formats may claim any extension, and call themselves
        uncompressed all the same). */
    bool storesRawSamples (juce::AudioFormat& format)
    {
        return dynamic_cast<juce::WavAudioFormat*> (&format) != nullptr
            || dynamic_cast<juce::AiffAudioFormat*> (&format) != nullptr;
    }

    /** The first reader that a format claiming the file's extension makes of it, as
        AudioFormatManager::createReaderFor would make it, but on a stream that opens
        only a regular file, and never blocks doing so. */
    OpenedReader openReader (const juce::File& file, juce::String& error)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();

        for (auto* format : formats)
        {
            if (! format->canHandleFile (file))
                continue;

            auto stream = std::make_unique<WatchedFileStream> (file);

            if (! stream->openedOk())
            {
                error = stream->getError();
                return {};
            }

            auto* watched = stream.get();

            if (auto* reader = format->createReaderFor (stream.release(), true))
            {
                watched->forgetTheHeadsReads();
                return { std::unique_ptr<juce::AudioFormatReader> (reader), watched, storesRawSamples (*format) };
            }
        }

        return {};
    }

    /** Storage beyond the machine's memory is refused before it is asked for: where
        memory is promised lazily, the allocation would succeed and filling it would
        not. */
    bool fitsInMemory (int channels, juce::int64 length)
    {
        auto memoryBytes = (juce::int64) juce::SystemStats::getMemorySizeInMegabytes() << 20;
        auto sampleBytes = (juce::int64) channels * length * (juce::int64) sizeof (float);
        return memoryBytes <= 0 || sampleBytes <= memoryBytes;
    }

    /** The most frames a file of raw samples can carry: every frame takes bytes of its
        own, so its declared length is believed as far as its size allows, and its
        samples go straight into one buffer. A compressed file may code an hour of
        silence in a few kilobytes: what its head declares says nothing about what it
        holds, and its first piece is the smallest. */
    juce::int64 firstPieceFrames (const OpenedReader& opened)
    {
        if (! opened.rawSamples)
            return minFramesPerPiece;

        const auto bytesPerFrame = (juce::int64) opened.reader->numChannels * (juce::int64) (opened.reader->bitsPerSample / 8);
        return bytesPerFrame > 0 ? opened.stream->getTotalLength() / bytesPerFrame : 0;
    }

    /** The samples decoded so far, in pieces that grow with them: after the first,
        each new piece is as long as all before it, within bounds, so that memory
        follows what the file really gives rather than the length its head claims,
        and nothing decoded is copied until the pieces are joined once at the end. */
    class DecodedPieces final
    {
    public:
        DecodedPieces (int channelCount, juce::int64 lengthToDecode, double rate, juce::int64 firstPieceFrames)
            : channels (channelCount), length (lengthToDecode), sampleRate (rate), firstPiece (firstPieceFrames) {}

        juce::int64 getNumFrames() const noexcept   { return frames; }
        bool isComplete() const noexcept            { return frames >= length; }

        /** Decodes the next frames, at most framesPerRead; false when the reader fails. */
        bool decodeNext (juce::AudioFormatReader& reader)
        {
            auto& piece = pieceWithRoom();
            const auto numFrames = juce::jmin (framesPerRead, piece.getNumSamples() - framesInLastPiece);

            if (! reader.read (&piece, framesInLastPiece, numFrames, frames, true, true))
                return false;

            framesInLastPiece += numFrames;
            frames += numFrames;
            return true;
        }

        /** Joins the pieces into one buffer of exactly the frames decoded, freeing
            each piece once it is copied, so that the samples are held about once.
            A single full piece is that buffer already. */
        std::unique_ptr<VYR_VyrSampleBuffer> join()
        {
            if (pieces.size() == 1 && framesInLastPiece == pieces.getFirst()->getNumSamples())
                return std::unique_ptr<VYR_VyrSampleBuffer> (pieces.removeAndReturn (0));

            auto buffer = std::make_unique<VYR_VyrSampleBuffer> (channels, (int) frames, sampleRate);
            int start = 0;

            while (! pieces.isEmpty())
            {
                auto& piece = *pieces.getFirst();
                const auto numFrames = pieces.size() == 1 ? framesInLastPiece : piece.getNumSamples();

                for (int c = 0; c < channels; ++c)
                    buffer->copyFrom (c, start, piece, c, 0, numFrames);

                start += numFrames;
                pieces.remove (0);
            }

            return buffer;
        }

    private:
        juce::AudioBuffer<float>& pieceWithRoom()
        {
            if (pieces.isEmpty() || framesInLastPiece == pieces.getLast()->getNumSamples())
            {
                const auto pieceFrames = pieces.isEmpty() ? firstPiece
                                                          : juce::jlimit ((juce::int64) minFramesPerPiece, (juce::int64) maxFramesPerPiece, frames);
                pieces.add (std::make_unique<VYR_VyrSampleBuffer> (channels, (int) juce::jmin (pieceFrames, length - frames), sampleRate));
                framesInLastPiece = 0;
            }

            return *pieces.getLast();
        }

        const int channels;
        const juce::int64 length;
        const double sampleRate;
        const juce::int64 firstPiece;
        juce::int64 frames = 0;
        int framesInLastPiece = 0;
        juce::OwnedArray<VYR_VyrSampleBuffer> pieces;
    };

    /** Whether the frames decoded so far are real ones. A file of raw samples must
        hold every byte of the frames it declares: a shorter one is damaged. A decoder
        may read a little past the last frame it gives, so one that has run dry is
        believed while at most one read of the declared length is left; past that,
        the rest would be silence made up for a file that claims more than it holds. */
    bool stillDecodesRealFrames (const OpenedReader& opened, juce::int64 framesLeft)
    {
        if (opened.stream->readFailed())
            return false;

        if (opened.rawSamples)
            return ! opened.stream->wantedMoreThanTheFileHolds();

        return ! opened.stream->ranDry() || framesLeft <= framesPerRead;
    }
}

std::unique_ptr<VYR_VyrSampleBuffer> loadAudioFileToSampleBuffer (const juce::String& path, juce::String& error)
{
    error = {};
    auto opened = openReader (juce::File (path), error);

    if (opened.reader == nullptr)
        return nullptr;

    auto& reader = *opened.reader;
    const auto channels = (int) reader.numChannels;
    const auto length = juce::jmin (reader.lengthInSamples, maxImportedSamples);
    const auto firstPiece = firstPieceFrames (opened);

    if (length < 1 || channels < 1 || ! fitsInMemory (channels, length)
         || (opened.rawSamples && length > firstPiece))
        return nullptr;

    DecodedPieces decoded (channels, length, reader.sampleRate, firstPiece);

    while (! decoded.isComplete())
        if (! decoded.decodeNext (reader) || ! stillDecodesRealFrames (opened, length - decoded.getNumFrames()))
            return nullptr;

    return decoded.join();
}

std::unique_ptr<VYR_VyrSampleBuffer> loadAudioFileToSampleBuffer (const juce::String& path)
{
    juce::String error;
    return loadAudioFileToSampleBuffer (path, error);
}
