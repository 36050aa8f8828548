// The real program killed at a write, rename, unlink or fsync while it writes the factory
// library over files that hold user presets, then run once more. The kills are sampled
// evenly over each kind of call that a clean run makes, wherever they fall: inside a
// backup copy, a new file, a merged save, a rename or a clean-up.

#include "ImpulseFixtures.h"
#include "SetupPayload.h"
#include "TestSupport.h"
#include "VYR_ImpulseFile.h"

#include <csignal>
#include <sys/wait.h>

using namespace TestSupport;
using namespace ImpulseFixtures;

namespace
{
    /** The calls to kill at, and which of samplesPerCall points spread from the first such call to the last. */
    using KillSample = std::tuple<const char*, int>;

    constexpr int samplesPerCall = 8;

    bool wasKilled (int status)
    {
        return (WIFSIGNALED (status) && WTERMSIG (status) == SIGKILL)
            || (WIFEXITED (status) && WEXITSTATUS (status) == 128 + SIGKILL);
    }

    juce::String installCommand (const juce::File& folder)
    {
        return juce::String (INSTALLER_E2E_TOOL).quoted() + " install-library " + folder.getFullPathName().quoted();
    }

    juce::File factoryFile (const juce::File& folder, int index)
    {
        return folder.getChildFile (SetupPayload::factoryImpulseFiles[index].installName);
    }

    void addPreset (const juce::File& file, const juce::String& name, const juce::String& data)
    {
        VYR_ImpulseFile impulse;
        ASSERT_TRUE (impulse.load (file.getFullPathName()));
        impulse.setPreset (name, data);
        ASSERT_TRUE (impulse.save (file.getFullPathName()));
    }

    /** Where the user presets are planted: the first and the last factory file, and a
        backup of the fourth that an interrupted run left beside it. */
    struct Planted
    {
        int fileIndex;
        const char* name;
        const char* data;
    };

    const Planted planted[] { { 0, "Mine", "first file's" }, { 9, "Mine too", "last file's" }, { 3, "Stranded", "left in a backup" } };
}

class FactoryFileKill : public ::testing::TestWithParam<KillSample>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (disk.isMounted());
        ASSERT_TRUE (base.createDirectory());

        for (int i = 0; i < SetupPayload::numFactoryImpulseFiles; ++i)
            ASSERT_TRUE (factoryFile (base, i).replaceWithData (SetupPayload::factoryImpulseFiles[i].data,
                                                                (size_t) SetupPayload::factoryImpulseFiles[i].size));

        addPreset (factoryFile (base, 0), planted[0].name, planted[0].data);
        addPreset (factoryFile (base, 9), planted[1].name, planted[1].data);

        const auto scratch = temp["scratch.vyr"];
        ASSERT_TRUE (factoryFile (base, 3).copyFileTo (scratch));
        addPreset (scratch, planted[2].name, planted[2].data);
        ASSERT_TRUE (scratch.moveFileTo (base.getChildFile (factoryFile (base, 3).getFileName() + ".setup_backupfile")));
    }

    /** How many of the calls a clean run from the planted state makes. */
    int countCalls (const juce::String& systemCalls)
    {
        const auto probe = temp["disk/probe"];
        const auto trace = temp["trace.txt"];
        EXPECT_TRUE (base.copyDirectoryTo (probe));
        const auto command = "strace -f -qq -o " + trace.getFullPathName().quoted() + " -e trace=" + systemCalls
                           + " " + installCommand (probe);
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
    const auto command = juce::String ("strace -f -qq -o /dev/null -e inject=") + systemCalls
                       + ":signal=KILL:when=" + juce::String (when) + " " + installCommand (folder);
    ASSERT_TRUE (wasKilled (std::system (command.toRawUTF8()))) << command;

    for (int i = 0; i < SetupPayload::numFactoryImpulseFiles; ++i)
        EXPECT_TRUE (isWholeImpulseFile (factoryFile (folder, i))) << "call " << when << " of " << numCalls << ": " << i;

    ASSERT_EQ (std::system (installCommand (folder).toRawUTF8()), 0);

    for (auto& preset : planted)
        EXPECT_EQ (presetData (factoryFile (folder, preset.fileIndex), preset.name), preset.data) << preset.name;

    juce::StringArray names;

    for (auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (file.getFileName());

    EXPECT_EQ (names.size(), SetupPayload::numFactoryImpulseFiles) << names.joinIntoString (", ");
}

INSTANTIATE_TEST_SUITE_P (SystemCalls, FactoryFileKill,
                          ::testing::Combine (::testing::Values ("write", "fsync", "rename", "renameat2", "unlink"),
                                              ::testing::Range (0, samplesPerCall)),
                          [] (const ::testing::TestParamInfo<KillSample>& point)
                          {
                              const juce::String calls (std::get<0> (point.param));
                              return (calls.upToFirstOccurrenceOf (",", false, false) + "_" + juce::String (std::get<1> (point.param))).toStdString();
                          });
