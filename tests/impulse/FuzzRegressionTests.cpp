#include "ImpulseTestSupport.h"

using namespace ImpulseTestSupport;

// Every input that once crashed or hung the fuzzer, and the fuzzer's seeds, must
// load (or fail to load) quietly, leaving the object usable.
TEST (FuzzRegression, EveryKeptInputLoadsWithoutHarm)
{
    juce::Array<juce::File> inputs;

    for (auto* dir : { VYR_FUZZ_CRASHERS_DIR, VYR_FUZZ_SEEDS_DIR })
        inputs.addArray (juce::File (dir).findChildFiles (juce::File::findFiles, false));

    ASSERT_FALSE (inputs.isEmpty());

    TempFolder temp;
    VYR_ImpulseFile impulse;

    for (auto& input : inputs)
    {
        SCOPED_TRACE (input.getFileName());
        auto copy = temp["input.vyr"];
        ASSERT_TRUE (input.copyFileTo (copy));

        impulse.load (copy.getFullPathName());
        impulse.setPreset ("after", "load");
        EXPECT_EQ (impulse.getPresetData ("after"), "load");
    }

    for (auto* seed : { "block-plain.vyr", "block-crypted.vyr", "legacy.vyr" })
    {
        SCOPED_TRACE (seed);
        EXPECT_TRUE (impulse.load (juce::File (VYR_FUZZ_SEEDS_DIR).getChildFile (seed).getFullPathName())) << impulse.getLog();
    }
}
