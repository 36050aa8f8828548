// A whole installation (two plug-in rows, the settings, the manual and the factory library
// over files that hold user presets) stopped, or met by a full disk, at steps sampled over
// its log, then run once more: the rerun leaves everything as a clean installation would,
// with every planted user preset in its factory file.

#include "ImpulseFixtures.h"
#include "Installation.h"
#include "SettingsFile.h"
#include "SetupPayload.h"
#include "TestSupport.h"
#include "VYR_ImpulseFile.h"

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace TestSupport;
using namespace ImpulseFixtures;

namespace
{
    /** No window and no waiting; as the given line is logged, runs the fault. */
    class FaultingSurroundings final : public InstallationSurroundings
    {
    public:
        FaultingSurroundings (int lineToFaultAt, std::function<void()> faultToRun)
            : faultLine (lineToFaultAt), fault (std::move (faultToRun)) {}

        void appendLogLine (const juce::String& text) override
        {
            if (++numLines == faultLine)
                fault();

            log << text << "\n";
        }

        void showError (const juce::String& text) override   { errors.add (text); }
        void pump (int) override                             {}
        bool askToCreateFolder (const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return true; }

        int numLines = 0;
        juce::String log;
        juce::StringArray errors;

    private:
        int faultLine;
        std::function<void()> fault;
    };

    enum class Fault { stop, fullDisk };

    /** The fault, and which of samplesPerFault steps spread from the first line to the last. */
    using FaultSample = std::tuple<Fault, int>;

    constexpr int samplesPerFault = 24;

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
}

class InstallationFault : public ::testing::TestWithParam<FaultSample>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (disk.isMounted());
        ASSERT_EQ (::setenv ("HOME", root.getChildFile ("home").getFullPathName().toRawUTF8(), 1), 0);
        ASSERT_TRUE (auFolder.createDirectory() && vstFolder.createDirectory() && impulses.createDirectory());

        for (int i = 0; i < SetupPayload::numFactoryImpulseFiles; ++i)
            ASSERT_TRUE (factoryFile (impulses, i).replaceWithData (SetupPayload::factoryImpulseFiles[i].data,
                                                                    (size_t) SetupPayload::factoryImpulseFiles[i].size));

        addPreset (factoryFile (impulses, 0), "Mine", "first file's");
        addPreset (factoryFile (impulses, 9), "Mine too", "last file's");

        const auto scratch = root.getChildFile ("scratch.vyr");
        ASSERT_TRUE (factoryFile (impulses, 3).copyFileTo (scratch));
        addPreset (scratch, "Stranded", "left in a backup");
        ASSERT_TRUE (scratch.moveFileTo (impulses.getChildFile (factoryFile (impulses, 3).getFileName() + ".setup_backupfile")));
    }

    bool install (InstallationSurroundings& surroundings)
    {
        return Installation ({ { { auFolder, PluginFormat::audioUnit }, { vstFolder, PluginFormat::vst } }, impulses, true },
                             surroundings).install();
    }

    /** Runs the installation in a child process that stops dead as the line is logged, as a kill would. */
    void installStoppingAt (int line)
    {
        const auto child = ::fork();
        ASSERT_GE (child, 0);

        if (child == 0)
        {
            FaultingSurroundings stopping (line, [] { ::_exit (0); });
            install (stopping);
            ::_exit (1);
        }

        int status = 0;
        ASSERT_EQ (::waitpid (child, &status, 0), child);
        ASSERT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "the run never reached line " << line;
    }

    /** The number of lines of a clean run from the planted state, which is put back afterwards. */
    int countLines()
    {
        const auto planted = temp["planted"];
        EXPECT_TRUE (root.copyDirectoryTo (planted));
        FaultingSurroundings counting (0, [] {});
        EXPECT_TRUE (install (counting)) << counting.log;
        EXPECT_TRUE (root.deleteRecursively() && planted.copyDirectoryTo (root));
        return counting.numLines;
    }

    TempFolder temp;
    ScopedTmpfs disk { temp["disk"], 96 * 1024 };
    juce::File root = temp["disk/root"];
    juce::File auFolder = root.getChildFile ("Components"), vstFolder = root.getChildFile ("VST");
    juce::File impulses = root.getChildFile ("Impulses");
};

TEST_P (InstallationFault, GivenAFaultAtAStep_ThenNoFactoryFileIsCutShortAndOneRerunInstallsEverythingWithEveryPreset)
{
    const auto [fault, sample] = GetParam();
    const int numLines = countLines();
    const int line = 1 + sample * (numLines - 1) / (samplesPerFault - 1);

    if (fault == Fault::stop)
    {
        installStoppingAt (line);
    }
    else
    {
        FaultingSurroundings filling (line, [this] { disk.fill(); });
        install (filling);

        for (auto& filler : temp["disk"].findChildFiles (juce::File::findFiles, false, "filler*"))
            filler.deleteFile();
    }

    for (int i = 0; i < SetupPayload::numFactoryImpulseFiles; ++i)
        EXPECT_TRUE (isWholeImpulseFile (factoryFile (impulses, i))) << "line " << line << " of " << numLines << ": " << i;

    FaultingSurroundings rerun (0, [] {});
    ASSERT_TRUE (install (rerun)) << rerun.log;

    EXPECT_EQ (presetData (factoryFile (impulses, 0), "Mine"), "first file's");
    EXPECT_EQ (presetData (factoryFile (impulses, 9), "Mine too"), "last file's");
    EXPECT_EQ (presetData (factoryFile (impulses, 3), "Stranded"), "left in a backup");
    EXPECT_EQ (impulses.getNumberOfChildFiles (juce::File::findFilesAndDirectories), SetupPayload::numFactoryImpulseFiles);
    EXPECT_EQ (findBundleDifferences (auFolder, SetupPayload::auPluginZip, SetupPayload::auPluginZipSize), juce::StringArray());
    EXPECT_EQ (findBundleDifferences (vstFolder, SetupPayload::vstPluginZip, SetupPayload::vstPluginZipSize), juce::StringArray());
    EXPECT_EQ (readFile (settingsFile().getSiblingFile (SetupPayload::manualPdfInstallName)),
               juce::MemoryBlock (SetupPayload::manualPdf, (size_t) SetupPayload::manualPdfSize));

    const std::unique_ptr<SafePropertiesFile> settings (openSettingsFile (false));
    EXPECT_EQ (settings->getIntValue ("Number_Installed_Locations_N_"), 2);
    EXPECT_EQ (settings->getValue ("DEFAULT_IMPULSE_PATH"), impulses.getFullPathName());
}

INSTANTIATE_TEST_SUITE_P (SampledSteps, InstallationFault,
                          ::testing::Combine (::testing::Values (Fault::stop, Fault::fullDisk),
                                              ::testing::Range (0, samplesPerFault)),
                          [] (const ::testing::TestParamInfo<FaultSample>& point)
                          {
                              return (std::get<0> (point.param) == Fault::stop ? "stop_" : "fullDisk_")
                                   + std::to_string (std::get<1> (point.param));
                          });
