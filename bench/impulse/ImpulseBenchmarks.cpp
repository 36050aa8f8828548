// Loading and saving a 4-channel, 48 kHz impulse response of 0.5, 6 and 60 seconds,
// against the peers at their best:
//   - the floor: a plain fread of the whole file into one malloc'd buffer;
//   - libsndfile: sf_readf_float of the same samples as a 32-bit float WAV into an
//     interleaved buffer, and the same followed by a plain deinterleave into one
//     array per channel (the shape of a load's result);
//   - JUCE's WavAudioFormat reader into an AudioBuffer, as its users call it;
//   - saving against both WAV writers, without and with an fsync of their file
//     (save syncs before it replaces the target).
// Every contender allocates and frees its result inside the timing.
// Loading bodies of many records whose counts grow, at four sizes: the time per
// byte must stay flat, as a load's work is linear in the file.
// bench/impulse/impulse-ratios runs this three times and prints the ratios.
#include "VYR_ImpulseFile.h"
#include "VYR_ImpulseHeaderCoding.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>

namespace
{
    constexpr int numChannels = 4;
    constexpr int sampleRate = 48000;
    constexpr int numPresets = 200;

    // Lengths in milliseconds, the benchmarks' argument.
    constexpr int lengthsMs[] = { 500, 6000, 60000 };
    constexpr int saveLengthMs = 6000;

    // Records of the growing-count bodies, the benchmark's argument.
    constexpr int growingRecordCounts[] = { 4000, 16000, 64000, 256000 };

    // Widening to 64 bits before the multiply keeps 48000 × 60000 from overflowing int. For
    // example, 60000 ms gives 2,880,000 samples and 500 ms gives 24,000.
    int samplesFor (int lengthMs)   { return (int) ((juce::int64) sampleRate * lengthMs / 1000); }

    /** The files of one length, each holding the same random samples. */
    struct Files final
    {
        // All three files of one length are written from the one buffer, so the plain VYR, the
        // scrambled VYR and the WAV hold identical samples and differ only in container.
        Files (const juce::File& folder, int lengthMs)
            : plainVyr (folder.getChildFile ("plain-" + juce::String (lengthMs) + ".vyr")),
              scrambledVyr (folder.getChildFile ("scrambled-" + juce::String (lengthMs) + ".vyr")),
              wav (folder.getChildFile ("float-" + juce::String (lengthMs) + ".wav")),
              samples (numChannels, samplesFor (lengthMs))
        {
            // nextFloat lies in [0, 1), so each sample lies in [-1, 1). The fixed seed makes the
            // files the same from run to run.
            juce::Random random (1234);

            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < samples.getNumSamples(); ++i)
                    samples.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

            writeVyr (plainVyr, false);
            // The scrambled file differs from the plain one only by the "crypted" attribute that
            // writeVyr sets.
            writeVyr (scrambledVyr, true);
            writeWav();
        }

        void writeVyr (const juce::File& file, bool scrambled)
        {
            VYR_ImpulseFile impulse;
            impulse.getHeader().setAttribute ("samplerate", sampleRate);

            if (scrambled)
                impulse.getHeader().setAttribute ("crypted", "true");

            auto* pool = impulse.getHeader().createNewChildElement ("IRSamplePool");
            pool->setAttribute ("number", numChannels);

            for (int c = 0; c < numChannels; ++c)
            {
                // The impulse is handed pointers into samples. samples is a member, so it outlives
                // the local impulse that reads it during save.
                impulse.attachChannelData (c, samples.getWritePointer (c), samples.getNumSamples());
                // Each channel's entry records its sample count, so the header's pool agrees with
                // the data attached to it.
                pool->createNewChildElement ("AudioSampleData")->setAttribute ("NumSamples", samples.getNumSamples());
            }

            impulse.save (file.getFullPathName());
        }

        void writeWav()
        {
            // The writer takes ownership of the stream and writes 32-bit samples. The unique_ptr
            // destroys the writer at the end of the function, and that is what finishes the WAV
            // file.
            std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
                new juce::FileOutputStream (wav), sampleRate, numChannels, 32, {}, 0));
            writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
        }

        // Members initialise in declaration order, so the three file names and the sample buffer
        // all exist before the constructor body writes the files.
        const juce::File plainVyr, scrambledVyr, wav;
        juce::AudioSampleBuffer samples;
    };

    /** A block body of `numRecords` records for channel 0 whose counts grow by 16
        samples each, each storing one word: the file a damaged or hostile writer
        leaves, which once made a load reallocate its samples at every record. */
    void writeGrowingRecordsFile (const juce::File& file, int numRecords)
    {
        // The header declares one channel of 16 × numRecords samples. For 4000 records that is
        // 64,000 samples. Record i claims 16 × (i + 1) samples, so the last record's claim equals
        // the header's total, yet each record carries only one float.
        juce::MemoryOutputStream bytes;
        bytes.writeString ("<VyrImpulseFile version=\"2.1\" samplerate=\"48000\"><IRSamplePool number=\"1\">"
                           "<AudioSampleData NumSamples=\"" + juce::String (16 * numRecords) + "\"/>"
                           "</IRSamplePool></VyrImpulseFile>");

        for (int i = 0; i < numRecords; ++i)
        {
            // Each payload is the tag, the channel "0", the claimed count as text, and one float.
            juce::MemoryOutputStream payload;
            payload.writeString ("AUDIODATA");
            payload.writeString ("0");
            payload.writeString (juce::String (16 * (i + 1)));
            payload.writeFloat ((float) i);

            bytes.writeString ("BLOCK");
            // The size is taken after the payload is complete, so it covers all four of its
            // fields. Then come the "BLOCK" tag, this size and the payload bytes.
            bytes.writeString (juce::String ((juce::int64) payload.getDataSize()));
            bytes << payload.getMemoryBlock();
        }

        file.replaceWithData (bytes.getData(), bytes.getDataSize());
    }

    /** Every file of the run, made once and removed at the end. */
    struct Fixture final
    {
        Fixture()
        {
            // folder names a fresh path in the temporary directory. Creating it as a directory
            // gives the run one place for every file, and the destructor removes it all.
            folder.createDirectory();

            // The map's keys are the lengths in milliseconds, the same values the benchmarks
            // receive as their argument, so filesFor looks them up directly.
            for (auto lengthMs : lengthsMs)
                files.emplace (lengthMs, std::make_unique<Files> (folder, lengthMs));

            for (auto numRecords : growingRecordCounts)
                writeGrowingRecordsFile (growingRecordsFile (numRecords), numRecords);

            // 200 presets, each holding 256 characters of data (16 repeats of 16 characters).
            for (int i = 0; i < numPresets; ++i)
                presetHeader.setPreset ("Preset " + juce::String (i), juce::String::repeatedString ("0123456789abcdef", 16));

            // The text and its coded form are made once, so the encode and decode benchmarks time
            // only the coding. Each of them works on the other's output.
            presetHeaderText = createHeaderDocumentText (presetHeader.getHeader());
            presetHeaderCoded = encodeCfhData (presetHeaderText);
        }

        ~Fixture()   { folder.deleteRecursively(); }

        juce::File growingRecordsFile (int numRecords) const
        {
            return folder.getChildFile ("growing-" + juce::String (numRecords) + ".vyr");
        }

        // folder is initialised before output, and both before the constructor body creates the
        // directory.
        const juce::File folder = juce::File::createTempFile ("vyr-bench");
        const juce::File output = folder.getChildFile ("output");
        std::map<int, std::unique_ptr<Files>> files;
        VYR_ImpulseFile presetHeader;
        juce::String presetHeaderText, presetHeaderCoded;
    };

    // A function-local static, built on the first call and destroyed at program exit, when its
    // destructor deletes the folder.
    Fixture& fixture()                            { static Fixture instance; return instance; }
    // at() throws on a length missing from lengthsMs rather than inserting an empty entry.
    Files& filesFor (const benchmark::State& s)   { return *fixture().files.at ((int) s.range (0)); }

    void setBytesProcessed (benchmark::State& state)
    {
        // Every length benchmark is charged the WAV's size, so the floor, the VYR loads and the
        // WAV readers divide by the same bytes and their rates compare directly.
        state.SetBytesProcessed (state.iterations() * (juce::int64) filesFor (state).wav.getSize());
    }

    //==============================================================================
    void BM_ReadFloor (benchmark::State& state)
    {
        auto path = filesFor (state).plainVyr.getFullPathName();

        for (auto _ : state)
        {
            // The size comes from seeking to the end and reading the position. The file is then
            // rewound and read in one fread, and a short read marks the run as failed.
            auto* file = std::fopen (path.toRawUTF8(), "rb");
            std::fseek (file, 0, SEEK_END);
            auto size = (size_t) std::ftell (file);
            std::rewind (file);
            auto* bytes = std::malloc (size);

            if (std::fread (bytes, 1, size, file) != size)
                state.SkipWithError ("short read");

            benchmark::DoNotOptimize (bytes);
            std::free (bytes);
            std::fclose (file);
        }

        setBytesProcessed (state);
    }

    void loadVyr (benchmark::State& state, const juce::File& file)
    {
        for (auto _ : state)
        {
            VYR_ImpulseFile impulse;

            // A failed load marks the run as failed, but the loop still completes its iterations.
            if (! impulse.load (file.getFullPathName()))
                state.SkipWithError ("load failed");

            // The impulse is destroyed at the end of each iteration, so freeing its samples is
            // timed along with the load.
            benchmark::DoNotOptimize (impulse.getSamples()->getReadPointer (0));
        }

        setBytesProcessed (state);
    }

    void BM_LoadPlainVyr (benchmark::State& state)      { loadVyr (state, filesFor (state).plainVyr); }
    void BM_LoadScrambledVyr (benchmark::State& state)  { loadVyr (state, filesFor (state).scrambledVyr); }

    void BM_LoadGrowingRecords (benchmark::State& state)
    {
        // This only builds the path; the fixture has already written the file.
        auto file = fixture().growingRecordsFile ((int) state.range (0));

        for (auto _ : state)
        {
            VYR_ImpulseFile impulse;

            if (! impulse.load (file.getFullPathName()))
                state.SkipWithError ("load failed");
        }

        // Here the charge is the growing file's own size. Equal time per byte across the four
        // counts shows that the load stays linear.
        state.SetBytesProcessed (state.iterations() * file.getSize());
    }

    void BM_ReadWavJuce (benchmark::State& state)
    {
        auto& wav = filesFor (state).wav;

        for (auto _ : state)
        {
            // The true argument makes the format delete the stream if opening fails.
            std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (
                new juce::FileInputStream (wav), true));
            // The buffer takes its channel and sample counts from the reader, so its size follows
            // the file's header.
            juce::AudioSampleBuffer buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
            reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        setBytesProcessed (state);
    }

    /** sf_readf_float into one interleaved buffer, as libsndfile's users read. */
    template <typename UseInterleaved>
    void readWavSndfile (benchmark::State& state, UseInterleaved&& use)
    {
        auto path = filesFor (state).wav.getFullPathName();

        for (auto _ : state)
        {
            // The info structure is zeroed, as libsndfile expects when it opens a file for
            // reading.
            SF_INFO info {};
            auto* file = sf_open (path.toRawUTF8(), SFM_READ, &info);
            // This holds frames × channels floats. At 6 s that is 288,000 × 4 = 1,152,000.
            juce::HeapBlock<float> interleaved ((size_t) (info.frames * info.channels));

            if (sf_readf_float (file, interleaved, info.frames) != info.frames)
                state.SkipWithError ("short read");

            // The file is closed before use runs, so the deinterleaving lambda's work follows the
            // I/O inside the same timed iteration.
            sf_close (file);
            use (interleaved.get(), info.channels, (size_t) info.frames);
        }

        setBytesProcessed (state);
    }

    void BM_ReadWavSndfileInterleaved (benchmark::State& state)
    {
        readWavSndfile (state, [] (const float* interleaved, int, size_t) { benchmark::DoNotOptimize (interleaved); });
    }

    void BM_ReadWavSndfileDeinterleaved (benchmark::State& state)
    {
        readWavSndfile (state, [] (const float* interleaved, int channels, size_t frames)
        {
            // One block per channel, allocated inside the timing like a load's result.
            std::vector<juce::HeapBlock<float>> perChannel ((size_t) channels);

            for (int c = 0; c < channels; ++c)
            {
                perChannel[(size_t) c].malloc (frames);
                auto* destination = perChannel[(size_t) c].get();

                // Sample i of channel c sits at i × channels + c. With 4 channels, frame 2 of
                // channel 1 is at index 9.
                for (size_t i = 0; i < frames; ++i)
                    destination[i] = interleaved[i * (size_t) channels + (size_t) c];
            }

            benchmark::DoNotOptimize (perChannel.front().get());
        });
    }

    //==============================================================================
    void saveVyr (benchmark::State& state, const juce::File& source)
    {
        // The source is loaded once, outside the timing. Every iteration saves the same impulse
        // over the same output path.
        VYR_ImpulseFile impulse;
        impulse.load (source.getFullPathName());

        for (auto _ : state)
            if (! impulse.save (fixture().output.getFullPathName()))
                state.SkipWithError ("save failed");

        setBytesProcessed (state);
    }

    void BM_SavePlainVyr (benchmark::State& state)      { saveVyr (state, filesFor (state).plainVyr); }
    void BM_SaveScrambledVyr (benchmark::State& state)  { saveVyr (state, filesFor (state).scrambledVyr); }

    void writeWavJuce (benchmark::State& state, bool synced)
    {
        auto& samples = filesFor (state).samples;

        for (auto _ : state)
        {
            // FileOutputStream appends to an existing file. Without this delete the output would
            // grow with every iteration.
            fixture().output.deleteFile();
            // The raw pointer stays valid because the writer owns the stream until the writer is
            // destroyed at the end of the iteration.
            auto* stream = new juce::FileOutputStream (fixture().output);
            std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
                stream, sampleRate, numChannels, 32, {}, 0));
            writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
            // The writer's buffered data is flushed first, so the sync below covers everything
            // written.
            writer->flush();

            if (synced)
                stream->flush();   // a file stream's flush syncs the file, as save does
        }

        setBytesProcessed (state);
    }

    void BM_WriteWavJuce (benchmark::State& state)        { writeWavJuce (state, false); }
    void BM_WriteWavJuceSynced (benchmark::State& state)  { writeWavJuce (state, true); }

    void writeWavSndfile (benchmark::State& state, bool synced)
    {
        auto& samples = filesFor (state).samples;
        auto numSamples = (size_t) samples.getNumSamples();

        for (auto _ : state)
        {
            // libsndfile takes interleaved frames, so interleaving is part of this contender's
            // save and is timed.
            juce::HeapBlock<float> interleaved ((size_t) numChannels * numSamples);

            for (int c = 0; c < numChannels; ++c)
            {
                auto* source = samples.getReadPointer (c);

                for (size_t i = 0; i < numSamples; ++i)
                    interleaved[i * numChannels + (size_t) c] = source[i];
            }

            SF_INFO info {};
            info.samplerate = sampleRate;
            info.channels = numChannels;
            // A 32-bit float WAV, the same format as the files the read benchmarks use.
            info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
            auto* file = sf_open (fixture().output.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
            sf_writef_float (file, interleaved, (sf_count_t) numSamples);

            // sf_write_sync pushes the written data to disk before the file is closed.
            if (synced)
                sf_write_sync (file);

            sf_close (file);
        }

        setBytesProcessed (state);
    }

    void BM_WriteWavSndfile (benchmark::State& state)        { writeWavSndfile (state, false); }
    void BM_WriteWavSndfileSynced (benchmark::State& state)  { writeWavSndfile (state, true); }

    //==============================================================================
    void BM_EncodeCfhData200Presets (benchmark::State& state)
    {
        // Every iteration encodes the same 200-preset header text that the fixture prepared.
        for (auto _ : state)
            benchmark::DoNotOptimize (encodeCfhData (fixture().presetHeaderText));
    }

    void BM_DecodeCfhData200Presets (benchmark::State& state)
    {
        // The coded form being decoded was produced from that same text.
        for (auto _ : state)
            benchmark::DoNotOptimize (decodeCfhData (fixture().presetHeaderCoded));
    }

    // Each benchmark this is applied to runs at 500, 6000 and 60000 ms, reported in microseconds.
    void everyLength (benchmark::internal::Benchmark* benchmark)
    {
        for (auto lengthMs : lengthsMs)
            benchmark->Arg (lengthMs);

        benchmark->Unit (benchmark::kMicrosecond);
    }

    void everyRecordCount (benchmark::internal::Benchmark* benchmark)
    {
        for (auto numRecords : growingRecordCounts)
            benchmark->Arg (numRecords);

        benchmark->Unit (benchmark::kMillisecond);
    }

    // Saves run at the 6000 ms length only.
    void saveLength (benchmark::internal::Benchmark* benchmark)
    {
        benchmark->Arg (saveLengthMs)->Unit (benchmark::kMicrosecond);
    }
}

BENCHMARK (BM_ReadFloor)->Apply (everyLength);
BENCHMARK (BM_LoadPlainVyr)->Apply (everyLength);
BENCHMARK (BM_LoadScrambledVyr)->Apply (everyLength);
BENCHMARK (BM_LoadGrowingRecords)->Apply (everyRecordCount);
BENCHMARK (BM_ReadWavJuce)->Apply (everyLength);
BENCHMARK (BM_ReadWavSndfileInterleaved)->Apply (everyLength);
BENCHMARK (BM_ReadWavSndfileDeinterleaved)->Apply (everyLength);

BENCHMARK (BM_SavePlainVyr)->Apply (saveLength);
BENCHMARK (BM_SaveScrambledVyr)->Apply (saveLength);
BENCHMARK (BM_WriteWavJuce)->Apply (saveLength);
BENCHMARK (BM_WriteWavJuceSynced)->Apply (saveLength);
BENCHMARK (BM_WriteWavSndfile)->Apply (saveLength);
BENCHMARK (BM_WriteWavSndfileSynced)->Apply (saveLength);

// These take no argument and never call filesFor, so they report no throughput.
BENCHMARK (BM_EncodeCfhData200Presets)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_DecodeCfhData200Presets)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
