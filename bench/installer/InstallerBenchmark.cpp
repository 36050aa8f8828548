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

#include "Installation.h"
#include "SetupPayload.h"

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
        void pump (int) override    { juce::MessageManager::getInstance()->runDispatchLoopUntil (pumpMilliseconds); }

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
BENCHMARK (BM_InstallationWithItsPumps)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (1)->Arg (0);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
