// Building a file's preset list with N setPreset calls, N = 10 to 10,000, in random
// name order, against the plain procedure that sorts the whole list at every call.
// The fitted complexity of each is printed after its runs.
#include "VYR_ImpulseFile.h"
#include "VYR_PresetNameComparator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace
{
    const juce::String presetData = juce::String::repeatedString ("0123456789abcdef", 4);

    /** "User preset 0" to "User preset N-1" in a shuffled order, the same for every run. */
    const std::vector<juce::String>& namesFor (int count)
    {
        static std::map<int, std::vector<juce::String>> lists;
        auto& names = lists[count];

        if (names.empty())
        {
            for (int i = 0; i < count; ++i)
                names.push_back ("User preset " + juce::String (i));

            std::shuffle (names.begin(), names.end(), std::mt19937 (1234));
        }

        return names;
    }

    void BM_SetPresets (benchmark::State& state)
    {
        const auto& names = namesFor ((int) state.range (0));

        for (auto _ : state)
        {
            VYR_ImpulseFile impulse;

            for (auto& name : names)
                impulse.setPreset (name, presetData);

            benchmark::DoNotOptimize (impulse.getHeader().getFirstChildElement());
        }

        state.SetComplexityN (state.range (0));
    }

    /** What each call did before: find the namesake, append, sort the whole list. */
    void BM_SetPresetsByFullSort (benchmark::State& state)
    {
        const auto& names = namesFor ((int) state.range (0));

        for (auto _ : state)
        {
            juce::XmlElement presets ("presets");

            for (auto& name : names)
            {
                if (auto* namesake = findFirstPreset (presets, name))
                    presets.removeChildElement (namesake, true);

                auto* preset = presets.createNewChildElement ("Preset");
                preset->setAttribute ("preset_name", name);
                preset->setAttribute ("preset_data", presetData);

                PresetNameComparator comparator;
                presets.sortChildElements (comparator, false);
            }

            benchmark::DoNotOptimize (presets.getFirstChildElement());
        }

        state.SetComplexityN (state.range (0));
    }
}

BENCHMARK (BM_SetPresets)->RangeMultiplier (10)->Range (10, 10000)->Unit (benchmark::kMillisecond)->Complexity();
BENCHMARK (BM_SetPresetsByFullSort)->RangeMultiplier (10)->Range (10, 1000)->Unit (benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
