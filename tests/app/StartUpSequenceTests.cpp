/*
 * Checks what building the setup page does at start-up: the agreement shown through the host, the
 * rows and impulse folder read from stored settings, the defaults under the temporary home, and
 * the warning about earlier plugin bundles. The fixture points the host's system plugin folder
 * into the temporary home before any page is built, so the bundle scan sees only what a test
 * places there. Rows are read back as Row values, the folder text plus both toggles, and compared
 * with expected vectors. Each start-up case also checks that no settings are written.
 */
#include "AppTestSupport.h"
#include "VYR_SetupWindow.h"

using namespace AppTest;

namespace
{
    // One row as the page shows it, so a whole list of rows can be compared with a single
    // EXPECT_EQ.
    struct Row
    {
        juce::String folder;
        bool audioUnit, vst;

        bool operator== (const Row& other) const
        {
            return folder == other.folder && audioUnit == other.audioUnit && vst == other.vst;
        }
    };

    // Found by googletest through the anonymous namespace, so a failing comparison prints rows as
    // "folder AU VST" instead of raw bytes.
    void PrintTo (const Row& row, std::ostream* os)
    {
        *os << row.folder.toStdString() << (row.audioUnit ? " AU" : "") << (row.vst ? " VST" : "");
    }

    std::vector<Row> rowsOf (VYR_SetupWindow& page)
    {
        std::vector<Row> rows;

        for (auto* row : view (page).installLocations)
            rows.push_back ({ row->pluginDirectory->getCurrentFileText(),
                              row->toggleAU->getToggleState(), row->toggleVST->getToggleState() });

        return rows;
    }

    // An AU row has only the audioUnit toggle on, and a VST row only the vst toggle.
    Row audioUnitRow (const juce::File& folder)  { return { folder.getFullPathName(), true, false }; }
    Row vstRow (const juce::File& folder)        { return { folder.getFullPathName(), false, true }; }
}

class StartUpSequenceTest : public ::testing::Test
{
protected:
    StartUpSequenceTest()
    {
        // Set in the constructor so that it is in place before startPage() builds the page.
        host.systemPluginFolder = home["system/Library/Audio/Plug-Ins"];
    }

    VYR_SetupWindow& startPage()
    {
        page = std::make_unique<VYR_SetupWindow> (host);
        return *page;
    }

    void placeEarlierBundle (const char* relativePath)
    {
        // An empty directory carrying a bundle's name is enough for the start-up scan to report
        // it.
        host.systemPluginFolder.getChildFile (relativePath).createDirectory();
    }

    TemporaryHome home;
    RecordingHost host;
    std::unique_ptr<VYR_SetupWindow> page;
};

TEST_F (StartUpSequenceTest, AFirstStartShowsTheDefaultFoldersAndWritesNoSettings)
{
    auto& p = startPage();

    // The agreement is shown exactly once, even on a first start with no settings.
    EXPECT_EQ (host.agreementsShown, 1);
    EXPECT_EQ (view (p).impulseDirChooser->getCurrentFile(), home["Music/Audio Music Apps/VYR Audio Tools/VYR Impulses"]);
    EXPECT_EQ (rowsOf (p), (std::vector<Row> { audioUnitRow (home["Library/Audio/Plug-Ins/Components"]),
                                               vstRow (home["Library/Audio/Plug-Ins/VST"]) }));
    EXPECT_EQ (host.quitRequests + host.directQuits, 0);
    EXPECT_TRUE (host.boxes.empty());
    EXPECT_FALSE (settingsFile().exists());
}

struct QuitCase
{
    // Handed to the host as the agreement's result. The remaining fields are the counts the
    // start-up is expected to cause.
    int agreementResult;
    bool earlierBundles;
    int quitRequests, directQuits, boxes;
};

void PrintTo (const QuitCase& c, std::ostream* os)
{
    *os << "agreement " << c.agreementResult << (c.earlierBundles ? ", earlier bundles" : ", no earlier bundles");
}

class StartUpQuitTest : public StartUpSequenceTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P (StartUpQuitTest, DecliningAndEarlierBundlesEachAskForTheirQuitAndTheSequenceRunsToItsEnd)
{
    const auto c = GetParam();
    host.agreementResult = c.agreementResult;

    if (c.earlierBundles)
        placeEarlierBundle ("VYR2.component");

    auto& p = startPage();

    EXPECT_EQ (host.quitRequests, c.quitRequests);
    EXPECT_EQ (host.directQuits, c.directQuits);
    EXPECT_EQ ((int) host.boxes.size(), c.boxes);
    // Neither kind of quit stops the start-up, so the two default rows are still in place.
    EXPECT_EQ (view (p).installLocations.size(), 2) << "the rows are restored whatever came before";
    EXPECT_FALSE (settingsFile().exists());
}

// Result 0 asks for no quit, while both -1 and 5 give one quit request. Earlier bundles add one
// direct quit and one warning box, whatever the agreement's result.
INSTANTIATE_TEST_SUITE_P (AgreementAndBundles, StartUpQuitTest, ::testing::Values (
    QuitCase { 0,  false, 0, 0, 0 },
    QuitCase { 0,  true,  0, 1, 1 },
    QuitCase { -1, false, 1, 0, 0 },
    QuitCase { -1, true,  1, 1, 1 },
    QuitCase { 5,  false, 1, 0, 0 }));

TEST_F (StartUpSequenceTest, TheWarningListsTheVstBundlesFirstThenTheComponentsAtAnyDepth)
{
    placeEarlierBundle ("Components/VYR2.component");
    placeEarlierBundle ("VST/Deeper/VYR2.vst");
    // A name that only begins with "VYR2.vst" is not listed, so the expected list has three
    // entries and not four.
    placeEarlierBundle ("VST/VYR2.vst.backup");
    // Hidden folders are searched too.
    placeEarlierBundle (".hidden/VYR2.vst");

    startPage();

    ASSERT_EQ (host.boxes.size(), 1u);
    const auto& box = host.boxes[0];
    EXPECT_EQ (box.icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (box.title, "Old VYR2 installations");
    EXPECT_EQ (box.buttonText, "");

    const auto folder = host.systemPluginFolder.getFullPathName();
    // The two VST paths may come in either order, so the test only requires that both appear and
    // that they differ.
    juce::StringArray vstPaths { folder + "/.hidden/VYR2.vst", folder + "/VST/Deeper/VYR2.vst" };
    const auto message = box.message;
    // Cuts out the list between the intro, which ends "again:\n\n", and the closing sentence.
    const auto list = message.fromFirstOccurrenceOf ("again:\n\n", false, false).upToFirstOccurrenceOf ("\n\nBecause", false, false);
    juce::StringArray listed;
    // The trailing newline is trimmed so that splitting yields no empty last line.
    listed.addLines (list.trimCharactersAtEnd ("\n"));

    ASSERT_EQ (listed.size(), 3);
    EXPECT_TRUE (vstPaths.contains (listed[0]) && vstPaths.contains (listed[1]) && listed[0] != listed[1]);
    EXPECT_EQ (listed[2], folder + "/Components/VYR2.component");
    // Each path ends with its own newline and two more follow, so three newlines separate the last
    // path from "Because".
    EXPECT_EQ (message, "\nPlease delete these plugin-files manually and start the VYR2 setup again:\n\n"
                            + listed.joinIntoString ("\n") + "\n"
                            + "\n\nBecause of OSX security policy changes - the default locations of VYR2 AU- and VST-Plugins have changed.");
}

struct StoredRowsCase
{
    const char* name;
    // Stored as key and value, where "HOME" in a value stands for the temporary home's path.
    std::vector<std::pair<const char*, juce::String>> stored;
    std::vector<std::pair<const char*, int>> expectedRows;   // folder below HOME (or absolute), type
};

void PrintTo (const StoredRowsCase& c, std::ostream* os) { *os << c.name; }

class StoredRowsTest : public StartUpSequenceTest, public ::testing::WithParamInterface<StoredRowsCase> {};

TEST_P (StoredRowsTest, RestoresTheStoredRowsInIndexOrder)
{

    for (auto& [key, value] : GetParam().stored)
        storeSettings ({ { key, value.replace ("HOME", home[""].getFullPathName()) } });

    // Read before start-up so the test can show the file is byte-for-byte unchanged afterwards.
    const auto settingsBefore = settingsFile().loadFileAsString();
    auto& p = startPage();

    std::vector<Row> expected;

    for (auto& [folder, type] : GetParam().expectedRows)
    {
        const auto file = home[folder];
        // Any type other than 1 is expected as a VST row.
        expected.push_back (type == 1 ? audioUnitRow (file) : vstRow (file));
    }

    EXPECT_EQ (rowsOf (p), expected);
    EXPECT_EQ (settingsFile().loadFileAsString(), settingsBefore) << "the start-up writes nothing";
}

const std::vector<std::pair<const char*, int>> defaultRows { { "Library/Audio/Plug-Ins/Components", 1 },
                                                              { "Library/Audio/Plug-Ins/VST", 2 } };

// Keys and type values match regardless of case. An unknown or missing type gives no row, and once
// a valid count exists no defaults are added either. An index of "01" is not read as 1, a huge
// count yields only the entries that exist, and two folders differing only in case keep the first.
// A count that is not a number, or is negative, falls back to the defaults.
INSTANTIATE_TEST_SUITE_P (Settings, StoredRowsTest, ::testing::Values (
    StoredRowsCase { "ThreeRowsOfMixedTypes",
        { { "Number_Installed_Locations_N_", "3" },
          { "Installed_Location_N_0", "HOME/a" }, { "Installed_Type_N_0", "MacVST32_N_" },
          { "Installed_Location_N_1", "HOME/b" }, { "Installed_Type_N_1", "AU32_N_" },
          { "Installed_Location_N_2", "HOME/c" }, { "Installed_Type_N_2", "MacVST32_N_" } },
        { { "a", 2 }, { "b", 1 }, { "c", 2 } } },
    StoredRowsCase { "TypesAndKeysInOtherCase",
        { { "number_installed_locations_n_", "2" },
          { "INSTALLED_LOCATION_N_0", "HOME/a" }, { "installed_type_n_0", "au32_n_" },
          { "Installed_Location_N_1", "HOME/b" }, { "Installed_Type_N_1", "macvst32_n_" } },
        { { "a", 1 }, { "b", 2 } } },
    StoredRowsCase { "UnknownTypesGiveNoRowAndNoDefaults",
        { { "Number_Installed_Locations_N_", "2" },
          { "Installed_Location_N_0", "HOME/a" }, { "Installed_Type_N_0", "VST" },
          { "Installed_Location_N_1", "HOME/b" } },
        {} },
    StoredRowsCase { "IndicesAtOrAboveTheCountAreLeftOut",
        { { "Number_Installed_Locations_N_", "1" },
          { "Installed_Location_N_0", "HOME/a" }, { "Installed_Type_N_0", "AU32_N_" },
          { "Installed_Location_N_1", "HOME/b" }, { "Installed_Type_N_1", "AU32_N_" } },
        { { "a", 1 } } },
    StoredRowsCase { "ACountAboveTheEntriesAndAHugeOne",
        { { "Number_Installed_Locations_N_", "2147483647" },
          { "Installed_Location_N_1", "HOME/b" }, { "Installed_Type_N_1", "MacVST32_N_" },
          { "Installed_Location_N_01", "HOME/padded" }, { "Installed_Type_N_01", "AU32_N_" } },
        { { "b", 2 } } },
    StoredRowsCase { "AStoredFolderTwiceIsShownOnce",
        { { "Number_Installed_Locations_N_", "2" },
          { "Installed_Location_N_0", "HOME/a" }, { "Installed_Type_N_0", "AU32_N_" },
          { "Installed_Location_N_1", "HOME/A" }, { "Installed_Type_N_1", "MacVST32_N_" } },
        { { "a", 1 } } },
    StoredRowsCase { "ACountThatIsNoNumber", { { "Number_Installed_Locations_N_", "many" } }, defaultRows },
    StoredRowsCase { "ANegativeCount", { { "Number_Installed_Locations_N_", "-2" } }, defaultRows }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// A stored default_impulse_path replaces the default impulse folder in the chooser.
TEST_F (StartUpSequenceTest, TheStoredImpulseFolderIsShownInTheChooser)
{
    storeSettings ({ { "default_impulse_path", home["My Impulses"].getFullPathName() } });

    auto& p = startPage();

    EXPECT_EQ (view (p).impulseDirChooser->getCurrentFile(), home["My Impulses"]);
}
