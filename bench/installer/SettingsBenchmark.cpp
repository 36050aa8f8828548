// The settings file's cost as it grows.
//
// BM_SettingsSave stores one changed value through a settings object open on a file of
// N keys, as each step of an installation does; BM_JuceSave does the same through JUCE's
// own PropertiesFile, which writes its whole copy without merging, the least a save can
// do. BM_SettingsSaveAfterAnotherWriter alternates two objects, so every save first reads
// what the other wrote. BM_InstallationWithSettingsKeys is a whole installation (one
// AudioUnit row, no library, pumps at 0 ms) over a settings file of N keys. Everything
// runs on a tmpfs, where syncing costs nothing and only the work counts.

#include "Installation.h"
#include "SettingsFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace
{
    class QuietSurroundings final : public InstallationSurroundings
    {
    public:
        void appendLogLine (const juce::String&) override      {}
        void showError (const juce::String& message) override  { failure = message; }
        void pump (int) override                                {}
        bool askToCreateFolder (const juce::String&, const juce::String&, const juce::String&, const juce::String&) override  { return true; }

        juce::String failure;
    };

    /** A home folder on a tmpfs whose settings file holds the given number of keys. */
    struct HomeWithSettings
    {
        explicit HomeWithSettings (int numKeys)
        {
            root.createDirectory();
            ::setenv ("HOME", root.getFullPathName().toRawUTF8(), 1);

            juce::MemoryOutputStream content;
            content.write ("PROP", 4);
            content.writeInt (numKeys);

            for (int i = 0; i < numKeys; ++i)
            {
                content.writeString ("Earlier_Key_" + juce::String (i));
                content.writeString ("/some/earlier/value/" + juce::String (i));
            }

            settingsFile.getParentDirectory().createDirectory();
            settingsFile.replaceWithData (content.getData(), content.getDataSize());
        }

        ~HomeWithSettings()     { root.deleteRecursively(); }

        juce::File root { juce::File ("/dev/shm").getNonexistentChildFile ("vyr-settings-bench", "", false) };
        juce::File settingsFile { root.getChildFile ("Music/Audio Music Apps/VYR Audio Tools/VYR.settings") };
    };

    void BM_SettingsSave (benchmark::State& state)
    {
        HomeWithSettings home ((int) state.range (0));
        std::unique_ptr<SafePropertiesFile> settings (openSettingsFile (false));
        int value = 0;

        for (auto _ : state)
            settings->setValue ("DEFAULT_IMPULSE_PATH", ++value);

        state.SetComplexityN (state.range (0));
    }

    void BM_JuceSave (benchmark::State& state)
    {
        HomeWithSettings home ((int) state.range (0));
        juce::PropertiesFile::Options options;
        options.ignoreCaseOfKeyNames = true;
        options.millisecondsBeforeSaving = 0;
        options.storageFormat = juce::PropertiesFile::storeAsBinary;
        juce::PropertiesFile settings (home.settingsFile, options);
        int value = 0;

        for (auto _ : state)
            settings.setValue ("DEFAULT_IMPULSE_PATH", ++value);

        state.SetComplexityN (state.range (0));
    }

    void BM_SettingsSaveAfterAnotherWriter (benchmark::State& state)
    {
        HomeWithSettings home ((int) state.range (0));
        std::unique_ptr<SafePropertiesFile> user (openSettingsFile (false)), common (openSettingsFile (true));
        int value = 0;

        for (auto _ : state)
        {
            ++value;
            (value % 2 == 0 ? user : common)->setValue ("DEFAULT_IMPULSE_PATH", value);
        }

        state.SetComplexityN (state.range (0));
    }

    void BM_InstallationWithSettingsKeys (benchmark::State& state)
    {
        HomeWithSettings home ((int) state.range (0));
        const auto folder = home.root.getChildFile ("Components");
        QuietSurroundings surroundings;

        for (auto _ : state)
        {
            InstallationChoices choices { { { folder, PluginFormat::audioUnit } }, home.root.getChildFile ("Impulses"), false };

            if (! Installation (std::move (choices), surroundings).install())
                state.SkipWithError (surroundings.failure.toRawUTF8());
        }
    }
}

BENCHMARK (BM_SettingsSave)->Unit (benchmark::kMicrosecond)->RangeMultiplier (3)->Range (1000, 30000)->Arg (30000)->Complexity (benchmark::oN);
BENCHMARK (BM_JuceSave)->Unit (benchmark::kMicrosecond)->RangeMultiplier (3)->Range (1000, 30000)->Arg (30000)->Complexity (benchmark::oN);
BENCHMARK (BM_SettingsSaveAfterAnotherWriter)->Unit (benchmark::kMicrosecond)->RangeMultiplier (3)->Range (1000, 30000)->Arg (30000)->Complexity (benchmark::oN);
BENCHMARK (BM_InstallationWithSettingsKeys)->Unit (benchmark::kMillisecond)->UseRealTime()->Arg (0)->Arg (30000);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
