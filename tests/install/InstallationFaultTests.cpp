// A whole installation (two plug-in rows, the settings, the manual and the factory library
// over files that hold user presets) stopped, or met by a full disk, at steps sampled over
// its log, then run once more: the rerun leaves everything as a clean installation would,
// with every planted user preset in its factory file.

#include "FactoryLibraryFixture.h"
#include "FaultingSurroundings.h"
#include "Installation.h"
#include "SettingsFile.h"
#include "SetupPayload.h"
#include "TestSupport.h"

using namespace TestSupport;
using namespace FactoryLibraryFixture;

namespace
{
    enum class Fault { stop, fullDisk };

    /** The fault, and which of samplesPerFault steps spread from the first line to the last. */
    using FaultSample = std::tuple<Fault, int>;

    constexpr int samplesPerFault = 24;
}

class InstallationFault : public ::testing::TestWithParam<FaultSample>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (disk.isMounted());
        ASSERT_EQ (::setenv ("HOME", root.getChildFile ("home").getFullPathName().toRawUTF8(), 1), 0);
        ASSERT_TRUE (auFolder.createDirectory() && vstFolder.createDirectory());
        plant (impulses);
    }

    bool install (InstallationSurroundings& surroundings)
    {
        return Installation ({ { { auFolder, PluginFormat::audioUnit }, { vstFolder, PluginFormat::vst } }, impulses, true },
                             surroundings).install();
    }

    /** The number of lines of a clean run from the planted state, which is put back afterwards. */
    int countLines()
    {
        const auto planted = temp["planted"];
        EXPECT_TRUE (root.copyDirectoryTo (planted));
        FaultingSurroundings counting (0, [] {});
        EXPECT_TRUE (install (counting)) << counting.recorded.logText;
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
        EXPECT_TRUE (FaultingSurroundings::runStoppingAt (line, [this] (InstallationSurroundings& s) { install (s); }));
    }
    else
    {
        FaultingSurroundings filling (line, [this] { disk.fill(); });
        install (filling);

        for (auto& filler : temp["disk"].findChildFiles (juce::File::findFiles, false, "filler*"))
            filler.deleteFile();
    }

    SCOPED_TRACE ("line " + std::to_string (line) + " of " + std::to_string (numLines));
    expectNoFileCutShort (impulses);

    FaultingSurroundings rerun (0, [] {});
    ASSERT_TRUE (install (rerun)) << rerun.recorded.logText;

    expectEveryPresetInItsFileAndNothingElse (impulses);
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
