// The real program killed at a write, rename, unlink or fsync while it writes the factory
// library over files that hold user presets, then run once more. The kills are sampled
// evenly over each kind of call that a clean run makes, wherever they fall: inside a
// backup copy, a new file, a merged save, a rename or a clean-up.

#include "FactoryLibraryFixture.h"
#include "StraceCommand.h"
#include "TestSupport.h"

using namespace TestSupport;
using namespace FactoryLibraryFixture;

namespace
{
    /** The calls to kill at, and which of samplesPerCall points spread from the first such call to the last. */
    using KillSample = std::tuple<const char*, int>;

    constexpr int samplesPerCall = 8;

    juce::String installCommand (const juce::File& folder)
    {
        return juce::String (INSTALLER_E2E_TOOL).quoted() + " install-library " + folder.getFullPathName().quoted();
    }
}

class FactoryFileKill : public ::testing::TestWithParam<KillSample>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (disk.isMounted());
        plant (base);
    }

    /** How many of the calls a clean run from the planted state makes. */
    int countCalls (const juce::String& systemCalls)
    {
        const auto probe = temp["disk/probe"];
        const auto trace = temp["trace.txt"];
        EXPECT_TRUE (base.copyDirectoryTo (probe));
        const auto command = underStrace ("-f -qq -o " + trace.getFullPathName().quoted() + " -e trace=" + systemCalls,
                                          installCommand (probe));
        EXPECT_EQ (std::system (command.toRawUTF8()), 0) << command;
        probe.deleteRecursively();

        juce::StringArray lines;
        lines.addLines (trace.loadFileAsString());
        lines.removeEmptyStrings();
        return lines.size();
    }

    TempFolder temp;
    ScopedTmpfs disk { temp["disk"], 96 * 1024 };
    juce::File base = temp["disk/base"], folder = temp["disk/impulses"];
};

TEST_P (FactoryFileKill, GivenAKillAtASystemCall_ThenNoFactoryFileIsCutShortAndOneRerunKeepsEveryPreset)
{
    const auto [systemCalls, sample] = GetParam();
    const int numCalls = countCalls (systemCalls);
    ASSERT_GT (numCalls, 0);
    const int when = 1 + sample * (numCalls - 1) / (samplesPerCall - 1);

    ASSERT_TRUE (base.copyDirectoryTo (folder));
    const auto command = underStrace (juce::String ("-f -qq -o /dev/null -e inject=") + systemCalls
                                      + ":signal=KILL:when=" + juce::String (when), installCommand (folder));
    ASSERT_TRUE (wasKilled (std::system (command.toRawUTF8()))) << command;

    SCOPED_TRACE ("call " + std::to_string (when) + " of " + std::to_string (numCalls));
    expectNoFileCutShort (folder);

    ASSERT_EQ (std::system (installCommand (folder).toRawUTF8()), 0);
    expectEveryPresetInItsFileAndNothingElse (folder);
}

INSTANTIATE_TEST_SUITE_P (SystemCalls, FactoryFileKill,
                          ::testing::Combine (::testing::Values ("write", "fsync", "rename", "renameat2", "unlink"),
                                              ::testing::Range (0, samplesPerCall)),
                          [] (const ::testing::TestParamInfo<KillSample>& point)
                          {
                              const juce::String calls (std::get<0> (point.param));
                              return (calls.upToFirstOccurrenceOf (",", false, false) + "_" + juce::String (std::get<1> (point.param))).toStdString();
                          });
