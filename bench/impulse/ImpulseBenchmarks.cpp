// Loading and saving a 4-channel, 6-second, 48 kHz impulse response, against
// reading and writing the same samples as a 32-bit float WAV with JUCE and with
// libsndfile. Prints the figures as ratios to those peers at the end of the run.
#include "VYR_ImpulseFile.h"
#include "VYR_ImpulseHeaderCoding.h"

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <sndfile.h>

#include <map>

namespace
{
    constexpr int numChannels = 4;
    constexpr double sampleRate = 48000.0;
    constexpr int numSamples = 6 * 48000;
    constexpr int numPresets = 200;
    constexpr size_t numBenchmarks = 13;

    /** The files every benchmark reads, made once for the whole run. */
    struct Fixture final
    {
        Fixture()
        {
            folder.createDirectory();
            juce::Random random (1234);
            samples.setSize (numChannels, numSamples);

            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < numSamples; ++i)
                    samples.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

            writeVyr (plainVyr, false);
            writeVyr (scrambledVyr, true);
            writeWav (wav);

            for (int i = 0; i < numPresets; ++i)
                presetHeader.setPreset ("Preset " + juce::String (i), juce::String::repeatedString ("0123456789abcdef", 16));

            presetHeaderText = createHeaderDocumentText (presetHeader.getHeader());
            presetHeaderCoded = encodeCfhData (presetHeaderText);
        }

        ~Fixture()   { folder.deleteRecursively(); }

        void writeVyr (const juce::File& file, bool scrambled)
        {
            VYR_ImpulseFile impulse;
            impulse.getHeader().setAttribute ("samplerate", "48000");

            if (scrambled)
                impulse.getHeader().setAttribute ("crypted", "true");

            auto* pool = impulse.getHeader().createNewChildElement ("IRSamplePool");
            pool->setAttribute ("number", numChannels);

            for (int c = 0; c < numChannels; ++c)
            {
                impulse.attachChannelData (c, samples.getWritePointer (c), numSamples);
                pool->createNewChildElement ("AudioSampleData")->setAttribute ("NumSamples", numSamples);
            }

            impulse.save (file.getFullPathName());
        }

        void writeWav (const juce::File& file)
        {
            std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
                new juce::FileOutputStream (file), sampleRate, numChannels, 32, {}, 0));
            writer->writeFromAudioSampleBuffer (samples, 0, numSamples);
        }

        const juce::File folder = juce::File::createTempFile ("vyr-bench");
        const juce::File plainVyr = folder.getChildFile ("plain.vyr");
        const juce::File scrambledVyr = folder.getChildFile ("scrambled.vyr");
        const juce::File wav = folder.getChildFile ("float.wav");
        const juce::File output = folder.getChildFile ("output");
        juce::AudioSampleBuffer samples;
        VYR_ImpulseFile presetHeader;
        juce::String presetHeaderText, presetHeaderCoded;
    };

    Fixture& fixture()
    {
        static Fixture instance;
        return instance;
    }

    void loadVyr (benchmark::State& state, const juce::File& file)
    {
        for (auto _ : state)
        {
            VYR_ImpulseFile impulse;
            if (! impulse.load (file.getFullPathName()))
                state.SkipWithError ("load failed");
            benchmark::DoNotOptimize (impulse.getSamples());
        }
    }

    void BM_LoadPlainVyr (benchmark::State& state)      { loadVyr (state, fixture().plainVyr); }
    void BM_LoadScrambledVyr (benchmark::State& state)  { loadVyr (state, fixture().scrambledVyr); }

    void BM_ReadFileBytes (benchmark::State& state)
    {
        for (auto _ : state)
        {
            juce::MemoryBlock bytes;
            fixture().plainVyr.loadFileAsData (bytes);
            benchmark::DoNotOptimize (bytes.getData());
        }
    }

    void BM_ReadWavJuce (benchmark::State& state)
    {
        for (auto _ : state)
        {
            std::unique_ptr<juce::AudioFormatReader> reader (juce::WavAudioFormat().createReaderFor (
                new juce::FileInputStream (fixture().wav), true));
            juce::AudioSampleBuffer buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
            reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }
    }

    void BM_ReadWavSndfile (benchmark::State& state)
    {
        for (auto _ : state)
        {
            SF_INFO info {};
            auto* file = sf_open (fixture().wav.getFullPathName().toRawUTF8(), SFM_READ, &info);
            std::vector<float> interleaved ((size_t) (info.frames * info.channels));
            sf_readf_float (file, interleaved.data(), info.frames);
            sf_close (file);

            // The same shape as the others' result: one array per channel.
            juce::AudioSampleBuffer buffer (info.channels, (int) info.frames);

            for (int c = 0; c < info.channels; ++c)
                for (int i = 0; i < (int) info.frames; ++i)
                    buffer.setSample (c, i, interleaved[(size_t) (i * info.channels + c)]);

            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }
    }

    void saveVyr (benchmark::State& state, const juce::File& source)
    {
        VYR_ImpulseFile impulse;
        impulse.load (source.getFullPathName());

        for (auto _ : state)
            if (! impulse.save (fixture().output.getFullPathName()))
                state.SkipWithError ("save failed");
    }

    void BM_SavePlainVyr (benchmark::State& state)      { saveVyr (state, fixture().plainVyr); }
    void BM_SaveScrambledVyr (benchmark::State& state)  { saveVyr (state, fixture().scrambledVyr); }

    void writeWavJuce (benchmark::State& state, bool synced)
    {
        for (auto _ : state)
        {
            fixture().output.deleteFile();
            auto* stream = new juce::FileOutputStream (fixture().output);
            std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
                stream, sampleRate, numChannels, 32, {}, 0));
            writer->writeFromAudioSampleBuffer (fixture().samples, 0, numSamples);
            writer->flush();

            if (synced)
                stream->flush();   // the file stream's flush syncs, as save does
        }
    }

    void BM_WriteWavJuce (benchmark::State& state)        { writeWavJuce (state, false); }
    void BM_WriteWavJuceSynced (benchmark::State& state)  { writeWavJuce (state, true); }

    void writeWavSndfile (benchmark::State& state, bool synced)
    {
        auto& samples = fixture().samples;

        for (auto _ : state)
        {
            std::vector<float> interleaved ((size_t) numChannels * numSamples);

            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < numSamples; ++i)
                    interleaved[(size_t) (i * numChannels + c)] = samples.getSample (c, i);

            SF_INFO info {};
            info.samplerate = (int) sampleRate;
            info.channels = numChannels;
            info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
            auto* file = sf_open (fixture().output.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
            sf_writef_float (file, interleaved.data(), numSamples);

            if (synced)
                sf_write_sync (file);

            sf_close (file);
        }
    }

    void BM_WriteWavSndfile (benchmark::State& state)        { writeWavSndfile (state, false); }
    void BM_WriteWavSndfileSynced (benchmark::State& state)  { writeWavSndfile (state, true); }

    void BM_EncodeCfhData200Presets (benchmark::State& state)
    {
        for (auto _ : state)
            benchmark::DoNotOptimize (encodeCfhData (fixture().presetHeaderText));
    }

    void BM_DecodeCfhData200Presets (benchmark::State& state)
    {
        for (auto _ : state)
            benchmark::DoNotOptimize (decodeCfhData (fixture().presetHeaderCoded));
    }

    /** Keeps every benchmark's time per iteration for the ratio table. */
    class RatioReporter final : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);

            // With repetitions, the median stands for the benchmark.
            for (auto& run : runs)
                if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                    times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }

        void printRatios() const
        {
            if (times.size() < numBenchmarks)
                return;   // a filtered run has nothing to compare

            auto ratio = [this] (const char* a, const char* b) { return times.at (a) / times.at (b); };
            auto fasterRead = times.at ("BM_ReadWavJuce") < times.at ("BM_ReadWavSndfile") ? "BM_ReadWavJuce" : "BM_ReadWavSndfile";
            auto fasterWrite = times.at ("BM_WriteWavJuce") < times.at ("BM_WriteWavSndfile") ? "BM_WriteWavJuce" : "BM_WriteWavSndfile";

            std::printf ("\nRatios (time / peer time; below 1 is faster than the peer)\n");

            for (auto* load : { "BM_LoadPlainVyr", "BM_LoadScrambledVyr" })
                std::printf ("  %-22s vs JUCE WAV read %.2f, vs libsndfile read %.2f, vs reading the bytes %.2f (faster peer: %s)\n",
                             load, ratio (load, "BM_ReadWavJuce"), ratio (load, "BM_ReadWavSndfile"),
                             ratio (load, "BM_ReadFileBytes"), fasterRead);

            // save syncs the file to disk before it replaces the target; the peers do
            // not unless asked, so they are measured both ways.
            for (auto* save : { "BM_SavePlainVyr", "BM_SaveScrambledVyr" })
                std::printf ("  %-22s vs JUCE WAV write %.2f (synced %.2f), vs libsndfile write %.2f (synced %.2f) (faster unsynced peer: %s)\n",
                             save, ratio (save, "BM_WriteWavJuce"), ratio (save, "BM_WriteWavJuceSynced"),
                             ratio (save, "BM_WriteWavSndfile"), ratio (save, "BM_WriteWavSndfileSynced"), fasterWrite);

            std::printf ("  header of %d presets: encode %.3f ms, decode %.3f ms\n", numPresets,
                         times.at ("BM_EncodeCfhData200Presets"), times.at ("BM_DecodeCfhData200Presets"));
        }

    private:
        std::map<std::string, double> times;
    };
}

BENCHMARK (BM_LoadPlainVyr)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LoadScrambledVyr)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadFileBytes)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadWavJuce)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadWavSndfile)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SavePlainVyr)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SaveScrambledVyr)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WriteWavJuce)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WriteWavSndfile)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WriteWavJuceSynced)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WriteWavSndfileSynced)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EncodeCfhData200Presets)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_DecodeCfhData200Presets)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    reporter.printRatios();

    benchmark::Shutdown();
    return 0;
}
