// The installation's own work against a plain copy of the same bytes.
//
// BM_Installation installs one AudioUnit row, one VST row and the whole factory
// library into fresh folders, with the message-loop pumps shortened to 0 ms through
// the installation's surroundings. BM_CopyOfTheSameBytes copies the unpacked bundles, the manual and the
// ten factory files with `cp -r`. Both run on the disk of the temporary folder (argument
// 0), where the installer also waits for every file to reach the disk and cp does not,
// and on a tmpfs (argument 1), where only the work itself counts.
// BM_InstallationWithItsPumps is a real installation, 100 ms pumps included, as the
// user waits for it.
//
// BM_InstallationOverUserPresets installs over ten factory files that each hold N user
// presets (argument), on a tmpfs, with the pumps at 0 ms: the merge's own work, which
// must grow in proportion to N (items are presets). BM_PageLogLines logs N lines (the
// argument) into the real page's log, with the pumps at 0 ms: each line must cost the
// same however long the log has grown (items are lines).

#include "Installation.h"
#include "SetupHost.h"
#include "SetupPayload.h"
#include "VYR_ImpulseFile.h"
#include "VYR_SetupWindow.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace
{
    /** Creates missing folders, keeps the last error, and pumps the message loop for the given time instead of 100 ms. */
    class BenchmarkSurroundings final : public InstallationSurroundings
    {
    public:
        explicit BenchmarkSurroundings (int pumpMillisecondsToUse) : pumpMilliseconds (pumpMillisecondsToUse) {}

        void appendLogLine (const juce::String&) override       {}
        void showError (const juce::String& message) override   { failure = message; }
        // runDispatchLoopUntil (0) still sleeps a millisecond when no message waits: pumps at
        // 0 ms do not run the loop at all, so that only the installation's own work counts.
        void pump (int) override
        {
            if (pumpMilliseconds > 0)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (pumpMilliseconds);
        }

        bool askToCreateFolder (const juce::String&, const juce::String&, const juce::String&, const juce::String&) override
        {
            return true;
        }

        juce::String failure;

    private:
        int pumpMilliseconds;
    };

    /** A fresh home folder with an AudioUnit folder, a VST folder and an impulse folder inside. */
    juce::File getBenchmarkRoot (int64_t where)
    {
        return where == 0 ? juce::File::getSpecialLocation (juce::File::tempDirectory)
                          : juce::File ("/dev/shm");
    }

    struct FreshTarget
    {
        explicit FreshTarget (const juce::File& parent)
            : root (parent.getNonexistentChildFile ("vyr-installer-bench", "", false))
        {
            root.createDirectory();
            ::setenv ("HOME", root.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
        }

        ~FreshTarget()      { root.deleteRecursively(); }

        juce::File root;
        juce::File au = root.getChildFile ("Components"), vst = root.getChildFile ("VST");
        juce::File impulses = root.getChildFile ("Impulses");
    };

    /** One AudioUnit row and one VST row, installing into the target. */
    InstallationChoices choicesFor (const FreshTarget& target)
    {
        return { { { target.au, PluginFormat::audioUnit }, { target.vst, PluginFormat::vst } }, target.impulses, true };
    }

    bool install (BenchmarkSurroundings& surroundings, const FreshTarget& target)
    {
        return Installation (choicesFor (target), surroundings).install();
    }

    void runInstallations (benchmark::State& state, int pumpMilliseconds)
    {
        BenchmarkSurroundings surroundings (pumpMilliseconds);

        for (auto _ : state)
        {
            state.PauseTiming();
            auto target = std::make_unique<FreshTarget> (getBenchmarkRoot (state.range (0)));
            state.ResumeTiming();

            surroundings.pump (InstallLog::pumpMilliseconds);    // the page's, as it shows its installing face

            if (! install (surroundings, *target))
                state.SkipWithError (surroundings.failure.toRawUTF8());

            state.PauseTiming();
            target.reset();
            state.ResumeTiming();
        }
    }

    /** Ten factory files, each holding the given number of user presets, laid out once and copied for each run. */
    class FolderOfPresets final
    {
    public:
        explicit FolderOfPresets (int presetsPerFile)
            : folder (juce::File ("/dev/shm").getNonexistentChildFile ("vyr-bench-presets", "", false))
        {
            folder.createDirectory();

            for (auto& factoryFile : SetupPayload::factoryImpulseFiles)
            {
                const auto file = folder.getChildFile (factoryFile.installName);
                file.replaceWithData (factoryFile.data, (size_t) factoryFile.size);

                VYR_ImpulseFile impulse;
                impulse.load (file.getFullPathName());

                for (int i = 0; i < presetsPerFile; ++i)
                    impulse.setPreset ("User preset " + juce::String (i), juce::String::repeatedString ("0123456789", 20));

                impulse.save (file.getFullPathName());
            }
        }

        ~FolderOfPresets()      { folder.deleteRecursively(); }

        const juce::File folder;
    };

    void BM_InstallationOverUserPresets (benchmark::State& state)
    {
        const auto presetsPerFile = (int) state.range (0);
        const FolderOfPresets prepared (presetsPerFile);
        BenchmarkSurroundings surroundings (0);

        for (auto _ : state)
        {
            state.PauseTiming();
            auto target = std::make_unique<FreshTarget> (juce::File ("/dev/shm"));
            prepared.folder.copyDirectoryTo (target->impulses);
            state.ResumeTiming();

            if (! install (surroundings, *target))
                state.SkipWithError (surroundings.failure.toRawUTF8());

            state.PauseTiming();
            target.reset();
            state.ResumeTiming();
        }

        state.SetItemsProcessed (state.iterations() * SetupPayload::numFactoryImpulseFiles * presetsPerFile);
    }

    /** Agrees, finds no earlier bundles and never waits. */
    class BenchmarkHost final : public SetupHost
    {
    public:
        int runAgreement() override                                  { return 0; }
        void showMessageBox (juce::MessageBoxIconType, const juce::String&, const juce::String&, const juce::String&) override {}
        bool showOkCancelBox (juce::MessageBoxIconType, const juce::String&, const juce::String&,
                              const juce::String&, const juce::String&) override { return true; }
        void pumpMessages (int) override                             {}
        void requestApplicationQuit() override                       {}
        void quitApplication() override                              {}
        juce::File getSystemPluginFolder() override                  { return juce::File ("/nonexistent/vyr-bench"); }
    };

    void BM_PageLogLines (benchmark::State& state)
    {
        const FreshTarget home (juce::File ("/dev/shm"));    // for the page's settings
        BenchmarkHost host;

        for (auto _ : state)
        {
            state.PauseTiming();
            auto page = std::make_unique<VYR_SetupWindow> (host);
            state.ResumeTiming();

            for (int line = 0; line < state.range (0); ++line)
                page->log ("Merge user preset User preset " + juce::String (line), false);

            state.PauseTiming();
            page.reset();
            state.ResumeTiming();
        }

        state.SetItemsProcessed (state.iterations() * state.range (0));
    }

    void BM_Installation (benchmark::State& state)              { runInstallations (state, 0); }
    void BM_InstallationWithItsPumps (benchmark::State& state)  { runInstallations (state, 100); }

    void BM_CopyOfTheSameBytes (benchmark::State& state)
    {
        // The bytes that an installation leaves behind, laid out by one.
        BenchmarkSurroundings surroundings (0);
        FreshTarget tree (getBenchmarkRoot (state.range (0)));

        if (! install (surroundings, tree))
            state.SkipWithError (surroundings.failure.toRawUTF8());

        const auto source = tree.root;
        const auto target = source.getSiblingFile (source.getFileName() + "-copy");
        const auto command = "cp -r '" + source.getFullPathName() + "' '" + target.getFullPathName() + "'";

        for (auto _ : state)
        {
            if (std::system (command.toRawUTF8()) != 0)
                state.SkipWithError ("cp -r failed");

            state.PauseTiming();
            target.deleteRecursively();
            state.ResumeTiming();
        }
    }
}

BENCHMARK (BM_Installation)->Unit (benchmark::kMillisecond)->UseRealTime()->Arg (0)->Arg (1);
BENCHMARK (BM_CopyOfTheSameBytes)->Unit (benchmark::kMillisecond)->UseRealTime()->Arg (0)->Arg (1);
BENCHMARK (BM_InstallationOverUserPresets)->Unit (benchmark::kMillisecond)->UseRealTime()->Arg (0)->Arg (10)->Arg (100)->Arg (1000);
BENCHMARK (BM_PageLogLines)->Unit (benchmark::kMillisecond)->UseRealTime()->Arg (1000)->Arg (4000);
BENCHMARK (BM_InstallationWithItsPumps)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (1)->Arg (0);

int main (int argc, char** argv)
{
    // The page is measured without a display; a name that cannot exist keeps JUCE off any
    // Xvfb that an end-to-end test may be running.
    ::setenv ("DISPLAY", ":vyr-headless", 1);
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
