#include "ImpulseTestSupport.h"
#include "VYR_AudioFileImport.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <fstream>
#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ImpulseTestSupport;

#if defined (__SANITIZE_ADDRESS__)
// A failed allocation is an outcome these tests look at, not a fault of the test.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace
{
    /** Non-negative samples: JUCE's FLAC reader shifts negative samples left,
        which UndefinedBehaviorSanitizer reports in JUCE's own code. */
    juce::AudioSampleBuffer rising (int channels, int samples)
    {
        juce::AudioSampleBuffer buffer (channels, samples);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, (float) (i % 64) / 64.0f);

        return buffer;
    }

    juce::AudioSampleBuffer ramp (int channels, int samples)
    {
        juce::AudioSampleBuffer buffer (channels, samples);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, (float) ((i % 64) - 32) / 64.0f * (c % 2 == 0 ? 1.0f : -1.0f));

        return buffer;
    }

    juce::File writeAudio (juce::AudioFormat&& format, const juce::File& file, const juce::AudioSampleBuffer& buffer, double rate)
    {
        file.deleteFile();
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::FileOutputStream (file), rate,
                                                                                (unsigned int) buffer.getNumChannels(),
                                                                                16, {}, 0));
        EXPECT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
        return file;
    }

    /** Sets the total sample count in a FLAC file's STREAMINFO: its low 32 bits
        stand in bytes 14 to 17 of the block, after "fLaC" and the block's own head. */
    void declareFlacFrames (const juce::File& file, juce::uint32 frames)
    {
        juce::MemoryBlock flac;
        file.loadFileAsData (flac);
        ASSERT_EQ (flac.toString().substring (0, 4), "fLaC");
        auto* count = static_cast<juce::uint8*> (flac.getData()) + 8 + 14;

        for (int i = 0; i < 4; ++i)
            count[i] = (juce::uint8) (frames >> (24 - 8 * i));

        file.replaceWithData (flac.getData(), flac.getSize());
    }

    /** Sets the granule position of an Ogg file's last page, from which a reader
        takes the stream's length, and the page's checksum to match: Ogg's CRC-32
        (polynomial 0x04c11db7, not reflected) of the page, which runs to the end of
        the file, with the checksum's own bytes at 0. */
    void declareOggFrames (const juce::File& file, juce::uint64 frames)
    {
        juce::MemoryBlock ogg;
        file.loadFileAsData (ogg);
        auto* bytes = static_cast<juce::uint8*> (ogg.getData());
        auto* page = bytes + ogg.getSize() - 4;

        while (page > bytes && std::memcmp (page, "OggS", 4) != 0)
            --page;

        ASSERT_GT (page, bytes);

        for (int i = 0; i < 8; ++i)
            page[6 + i] = (juce::uint8) (frames >> (8 * i));

        std::fill (page + 22, page + 26, (juce::uint8) 0);
        juce::uint32 crc = 0;

        for (auto* b = page; b < bytes + ogg.getSize(); ++b)
        {
            crc ^= (juce::uint32) *b << 24;

            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04c11db7u : crc << 1;
        }

        for (int i = 0; i < 4; ++i)
            page[22 + i] = (juce::uint8) (crc >> (8 * i));

        file.replaceWithData (ogg.getData(), ogg.getSize());
    }

    /** A mono 16-bit WAV of `frames` frames at 48 kHz that takes a few kilobytes on
        disk: silence in a sparse file, but for the first and the last frame. */
    juce::File sparseWav (const juce::File& file, juce::int64 frames, juce::int16 firstAndLast)
    {
        constexpr juce::int64 headerBytes = 44;
        const auto dataBytes = frames * 2;

        juce::MemoryOutputStream header;
        header.write ("RIFF", 4);
        header.writeInt ((int) (headerBytes - 8 + dataBytes));
        header.write ("WAVEfmt ", 8);
        header.writeInt (16);
        header.writeShort (1);          // integer samples
        header.writeShort (1);          // channels
        header.writeInt (48000);
        header.writeInt (48000 * 2);    // bytes per second
        header.writeShort (2);          // bytes per frame
        header.writeShort (16);
        header.write ("data", 4);
        header.writeInt ((int) dataBytes);
        header.writeShort (firstAndLast);

        file.replaceWithData (header.getData(), header.getDataSize());
        EXPECT_EQ (::truncate (file.getFullPathName().toRawUTF8(), headerBytes + dataBytes), 0);

        juce::FileOutputStream end (file);
        end.setPosition (headerBytes + dataBytes - 2);
        end.writeShort (firstAndLast);
        return file;
    }

    /** The bytes a thread has read so far, by its counter in /proc. */
    juce::int64 bytesReadBy (pid_t thread)
    {
        std::ifstream io ("/proc/self/task/" + std::to_string (thread) + "/io");
        std::string key;
        juce::int64 value = 0;

        while (io >> key >> value)
            if (key == "rchar:")
                return value;

        return 0;
    }

    /** The address space the process has mapped already: a sanitizer reserves
        terabytes of it at start. */
    rlim_t addressSpaceInUse()
    {
        unsigned long long pages = 0;
        std::ifstream ("/proc/self/statm") >> pages;
        return (rlim_t) pages * (rlim_t) sysconf (_SC_PAGESIZE);
    }

    /** Runs `body` in a child process that may map only `extraBytes` more than it
        has: its exit status, or 128 plus the signal that ended it. */
    template <typename Body>
    int runInChildWithAddressSpace (rlim_t extraBytes, Body&& body)
    {
        auto child = fork();

        if (child == 0)
        {
            auto bytes = addressSpaceInUse() + extraBytes;
            rlimit limit { bytes, bytes };
            setrlimit (RLIMIT_AS, &limit);
            _exit (body());
        }

        int status = 0;
        waitpid (child, &status, 0);
        return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    }

    struct AudioImport : public ::testing::Test
    {
        TempFolder temp;
        VYR_ImpulseFile impulse;
    };
}

TEST_F (AudioImport, MonoWavGivesOneChannelAndAFreshHeader)
{
    auto path = writeAudio (juce::WavAudioFormat(), temp["mono.wav"], ramp (1, 1000), 48000.0).getFullPathName();

    ASSERT_TRUE (impulse.load (path));

    EXPECT_EQ (impulse.getState(), VYR_ImpulseFile::stateImportedAudio);
    EXPECT_EQ (impulse.getSamples()->getNumChannels(), 1);
    EXPECT_EQ (impulse.getSamples()->getNumSamples(), 1000);
    EXPECT_EQ (impulse.getSamples()->getSample (0, 1), -31.0f / 64.0f);

    auto expected = juce::parseXML ("<VyrImpulseFile version=\"2.1\" samplerate=\"48000\" ChannelConf=\"2\" filename=\"" + path + "\">"
                                    "<IRSamplePool number=\"1\"><AudioSampleData channel=\"0\" NumSamples=\"1000\" Description=\"-\" OriginalFile=\""
                                    + path + "\"/></IRSamplePool></VyrImpulseFile>");
    EXPECT_TRUE (impulse.getHeader().isEquivalentTo (expected.get(), false))
        << impulse.getHeader().toString().toStdString();
}

TEST_F (AudioImport, StereoAiffAndFlacGiveOneDescriptionPerChannel)
{
    auto aiff = writeAudio (juce::AiffAudioFormat(), temp["stereo.aiff"], rising (2, 300), 44100.0);
    auto flac = writeAudio (juce::FlacAudioFormat(), temp["stereo.flac"], rising (2, 300), 96000.0);

    for (auto& file : { aiff, flac })
    {
        SCOPED_TRACE (file.getFileName());
        ASSERT_TRUE (impulse.load (file.getFullPathName()));

        auto* pool = impulse.getHeader().getChildByName ("IRSamplePool");
        ASSERT_NE (pool, nullptr);
        EXPECT_EQ (pool->getNumChildElements(), 2);
        EXPECT_EQ (pool->getChildElement (0)->getStringAttribute ("channel"), "0");
        EXPECT_EQ (pool->getChildElement (1)->getStringAttribute ("channel"), "1");
        EXPECT_EQ (impulse.getSamples()->getSample (1, 3), 3.0f / 64.0f);
    }

    EXPECT_EQ (impulse.getHeader().getStringAttribute ("samplerate"), "96000");
}

TEST_F (AudioImport, UnreadableFilesFail)
{
    struct Case { const char* name; juce::File file; juce::String lastError; };

    auto empty = writeAudio (juce::WavAudioFormat(), temp["empty.wav"], juce::AudioSampleBuffer (1, 0), 48000.0);
    auto text = temp["notes.txt"];
    text.replaceWithText ("not audio");
    auto missing = temp["missing.wav"];

    // A header that claims four gigabytes of samples in a file of a few bytes.
    auto claimsTooMuch = writeAudio (juce::WavAudioFormat(), temp["huge.wav"], ramp (1, 10), 48000.0);
    juce::MemoryBlock wav;
    claimsTooMuch.loadFileAsData (wav);
    auto* dataSize = static_cast<char*> (wav.getData()) + wav.getSize() - 20 - 4;
    std::memset (dataSize, 0xff, 4);
    claimsTooMuch.replaceWithData (wav.getData(), wav.getSize());

    // The data chunk declares 8 frames and holds 4; the header's bytes are no frames.
    auto holdsHalf = writeAudio (juce::WavAudioFormat(), temp["half.wav"], ramp (1, 8), 48000.0);
    holdsHalf.loadFileAsData (wav);
    holdsHalf.replaceWithData (wav.getData(), wav.getSize() - 4 * 2);

    // Silence that claims 2^28 stereo frames (2 GiB of samples) in about a hundred bytes.
    juce::AudioSampleBuffer silence (2, 4096);
    silence.clear();
    auto claimsHours = writeAudio (juce::FlacAudioFormat(), temp["hours.flac"], silence, 48000.0);
    declareFlacFrames (claimsHours, 1u << 28);
    ASSERT_LT (claimsHours.getSize(), 400);
    // Enough silence for three pages of audio: a reader counts the length from the
    // first page's position to the last one's.
    juce::AudioSampleBuffer longerSilence (2, 600000);
    longerSilence.clear();
    auto oggClaimsHours = writeAudio (juce::OggVorbisAudioFormat(), temp["hours.ogg"], longerSilence, 48000.0);
    declareOggFrames (oggClaimsHours, 1u << 28);
    ASSERT_LT (oggClaimsHours.getSize(), 8000);

    auto fifo = temp["fifo.wav"];
    ASSERT_TRUE (TestSupport::makeFifo (fifo));
    auto folder = temp["folder.flac"];
    ASSERT_TRUE (folder.createDirectory());

    ::alarm (60);   // opening the FIFO would block for good: end the test program instead

    for (auto& c : { Case { "empty", empty, {} }, Case { "text", text, {} },
                     Case { "claims too much", claimsTooMuch, {} },
                     Case { "declares 8 frames, holds 4", holdsHalf, {} },
                     Case { "FLAC that claims more frames than it codes", claimsHours, {} },
                     Case { "Ogg that claims more frames than it codes", oggClaimsHours, {} },
                     Case { "FIFO", fifo, "Not a regular file: " + fifo.getFullPathName() },
                     Case { "folder", folder, "Not a regular file: " + folder.getFullPathName() },
                     Case { "missing", missing, "File not found: " + missing.getFullPathName() } })
    {
        SCOPED_TRACE (c.name);
        EXPECT_FALSE (impulse.load (c.file.getFullPathName()));
        EXPECT_EQ (impulse.getState(), VYR_ImpulseFile::stateLoadFailed);
        EXPECT_EQ (impulse.getLastError(), c.lastError);
    }

    ::alarm (0);

    EXPECT_EQ (impulse.getSamples(), nullptr) << "a failed import has already dropped the samples";
}

TEST_F (AudioImport, ImportAfterALoadDropsHeaderAndPresetsButKeepsThePicture)
{
    auto vyr = Bytes().string (codedOuterHeader ("<VyrImpulseFile version=\"2.1\"><IRSamplePool number=\"1\"/>"
                                                 "<presets><Preset preset_name=\"p\" preset_data=\"d\"/></presets></VyrImpulseFile>"));
    vyr.block (Bytes().string ("PICTURE").string ("picture"));
    ASSERT_TRUE (impulse.load (vyr.writeTo (temp["first.vyr"]).getFullPathName()));
    auto logBefore = impulse.getLog();

    ASSERT_TRUE (impulse.load (writeAudio (juce::WavAudioFormat(), temp["a.wav"], ramp (2, 50), 44100.0).getFullPathName()));

    EXPECT_TRUE (impulse.getPresetNames().isEmpty());
    EXPECT_EQ (impulse.getPicture(), "picture");
    EXPECT_EQ (impulse.getLog(), logBefore);
}

TEST_F (AudioImport, ImportedAudioSavesAsPlainSamplesThatReadBack)
{
    auto wav = writeAudio (juce::WavAudioFormat(), temp["a.wav"], ramp (2, 500), 44100.0);
    ASSERT_TRUE (impulse.load (wav.getFullPathName()));
    auto target = temp["a.vyr"];
    ASSERT_TRUE (impulse.save (target.getFullPathName()));

    VYR_ImpulseFile copy;
    ASSERT_TRUE (copy.load (target.getFullPathName())) << copy.getLog();
    EXPECT_FALSE (copy.isCrypted());
    EXPECT_EQ (copy.getSamples()->sampleRate, 44100.0);
    EXPECT_EQ (channelOf (*copy.getSamples(), 1), channelOf (*impulse.getSamples(), 1));
}

TEST_F (AudioImport, TenMinuteStereoFlacOfMostlySilenceImportsWhole)
{
    constexpr double rate = 48000.0;
    constexpr int oneSecond = 48000;
    constexpr int tenMinutes = 600 * oneSecond;
    auto file = temp["long.flac"];

    {
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::FlacAudioFormat().createWriterFor (
            new juce::FileOutputStream (file), rate, 2, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (rising (2, oneSecond), 0, oneSecond);

        juce::AudioSampleBuffer silence (2, oneSecond);
        silence.clear();

        for (int second = 1; second < 600; ++second)
            writer->writeFromAudioSampleBuffer (silence, 0, oneSecond);
    }

    EXPECT_LT (file.getSize(), 1 << 20) << "silence codes in a few bytes per frame block";

    ASSERT_TRUE (impulse.load (file.getFullPathName()));

    auto* samples = impulse.getSamples();
    EXPECT_EQ (samples->getNumChannels(), 2);
    EXPECT_EQ (samples->getNumSamples(), tenMinutes);
    EXPECT_NEAR (samples->getSample (1, 63), 63.0f / 64.0f, 1.0f / 32768.0f);
    EXPECT_EQ (samples->getSample (0, tenMinutes - 1), 0.0f);
    EXPECT_EQ (impulse.getHeader().getChildByName ("IRSamplePool")->getChildElement (1)->getStringAttribute ("NumSamples"),
               juce::String (tenMinutes));
}

TEST_F (AudioImport, EveryFormatGivesTheFramesItDeclaresAcrossReadBoundaries)
{
    // Reads go 65536 frames at a time; a compressed file's samples go into pieces that
    // grow, and this length ends inside the third. Ogg's decoder reads ahead, and so
    // reaches the file's end before the last frames are taken.
    constexpr int frames = 3 * 65536 + 123;
    auto source = rising (2, frames);

    for (auto& file : { writeAudio (juce::WavAudioFormat(), temp["a.wav"], source, 48000.0),
                        writeAudio (juce::AiffAudioFormat(), temp["a.aiff"], source, 48000.0),
                        writeAudio (juce::FlacAudioFormat(), temp["a.flac"], source, 48000.0),
                        writeAudio (juce::OggVorbisAudioFormat(), temp["a.ogg"], source, 48000.0) })
    {
        SCOPED_TRACE (file.getFileName());
        auto samples = loadAudioFileToSampleBuffer (file.getFullPathName());
        ASSERT_NE (samples, nullptr);
        EXPECT_EQ (samples->getNumSamples(), frames);

        // What JUCE's reader gives in one read of the whole file.
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        juce::AudioSampleBuffer whole (2, frames);
        reader->read (&whole, 0, frames, 0, true, true);

        for (int channel = 0; channel < 2; ++channel)
            EXPECT_EQ (channelOf (*samples, channel),
                       std::vector<float> (whole.getReadPointer (channel), whole.getReadPointer (channel) + frames));
    }
}

TEST (AudioFileReading, ASixtyMinuteWavImportsWhole)
{
    constexpr juce::int64 sixtyMinutes = 3600LL * 48000;
    TempFolder temp;
    auto file = sparseWav (temp["hour.wav"], sixtyMinutes, 16384);

    auto samples = loadAudioFileToSampleBuffer (file.getFullPathName());

    ASSERT_NE (samples, nullptr);
    EXPECT_EQ (samples->getNumSamples(), sixtyMinutes);
    EXPECT_EQ (samples->getSample (0, 0), 0.5f);
    EXPECT_EQ (samples->getSample (0, 1), 0.0f);
    EXPECT_EQ (samples->getSample (0, (int) sixtyMinutes - 1), 0.5f);
}

TEST (AudioFileReading, AFileCutWhileItIsReadFailsTheImport)
{
    constexpr juce::int64 sixtyMinutes = 3600LL * 48000;
    TempFolder temp;
    auto file = sparseWav (temp["hour.wav"], sixtyMinutes, 16384);

    // Once the import has read a few megabytes, the file is cut to 100 KB under it.
    const auto importingThread = (pid_t) ::syscall (SYS_gettid);
    const auto readBefore = bytesReadBy (importingThread);
    std::atomic<bool> done { false }, cut { false };

    std::thread cutter ([&]
    {
        while (! done && bytesReadBy (importingThread) < readBefore + (4 << 20))
            std::this_thread::yield();

        cut = ! done && ::truncate (file.getFullPathName().toRawUTF8(), 100 * 1024) == 0;
    });

    auto samples = loadAudioFileToSampleBuffer (file.getFullPathName());
    done = true;
    cutter.join();

    ASSERT_TRUE (cut) << "the import ended before the file was cut";
    EXPECT_EQ (samples, nullptr) << "a read that found less than the file held is a failed import";
}

TEST (AudioFileReading, ALengthBeyondWhatCanBeAllocatedFailsCleanly)
{
    // Eight channels of 2147483646 samples, 64 GiB, declared by a FLAC file of a few
    // kilobytes. Wherever the machine has the memory, the allocation is made to fail.
    TempFolder temp;
    auto file = writeAudio (juce::FlacAudioFormat(), temp["claims.flac"], rising (8, 4096), 48000.0);
    juce::MemoryBlock flac;
    file.loadFileAsData (flac);

    // STREAMINFO follows "fLaC" and its own 4-byte head; bytes 14 to 17 of it hold
    // the low 32 bits of the total sample count.
    ASSERT_EQ (flac.toString().substring (0, 4), "fLaC");
    std::memset (static_cast<char*> (flac.getData()) + 8 + 14, 0xff, 4);
    file.replaceWithData (flac.getData(), flac.getSize());

    auto outcome = runInChildWithAddressSpace ((rlim_t) 4096 << 20, [&]
    {
        VYR_ImpulseFile impulse;
        return impulse.load (file.getFullPathName()) ? 1 : 0;
    });

    EXPECT_EQ (outcome, 0) << "the import fails, and the program goes on";
}

TEST (AudioFileReading, ReturnsNothingForAFileWithoutFrames)
{
    TempFolder temp;
    auto empty = writeAudio (juce::WavAudioFormat(), temp["e.wav"], juce::AudioSampleBuffer (2, 0), 48000.0);

    EXPECT_EQ (loadAudioFileToSampleBuffer (empty.getFullPathName()), nullptr);
    EXPECT_EQ (loadAudioFileToSampleBuffer (temp["none.wav"].getFullPathName()), nullptr);
}
