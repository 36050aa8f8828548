#include "SettingsFile.h"
#include "TestSupport.h"

using namespace TestSupport;
using Settings = std::unique_ptr<juce::PropertiesFile>;

namespace
{
    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block;
    }

    juce::MemoryBlock binaryFormat (std::initializer_list<const char*> keysAndValues)
    {
        juce::MemoryOutputStream out;
        out.write ("PROP", 4);
        out.writeInt ((int) keysAndValues.size() / 2);

        for (auto* text : keysAndValues)
            out.write (text, strlen (text) + 1);

        return out.getMemoryBlock();
    }

    juce::File earlierSettingsFile()
    {
        return juce::File ("~/Library/Preferences/com.vyraudiotools.VYRSetup/VYR.settings");
    }

    void writeEarlierSettings (std::initializer_list<const char*> keysAndValues)
    {
        earlierSettingsFile().getParentDirectory().createDirectory();
        const auto bytes = binaryFormat (keysAndValues);
        earlierSettingsFile().replaceWithData (bytes.getData(), bytes.getSize());
    }
}

class SettingsFileTest : public ::testing::Test
{
protected:
    TemporaryHome home;
};

TEST_F (SettingsFileTest, OpeningCreatesNothingAndEverySetValueIsSavedAtOnceInBinaryForm)
{
    Settings settings (openSettingsFile (false));
    EXPECT_EQ (settings->getFile(), home["Music/Audio Music Apps/VYR Audio Tools/VYR.settings"]);
    EXPECT_FALSE (settingsFile().getParentDirectory().exists());
    EXPECT_EQ (settings->getIntValue ("Number_Installed_Locations_N_", 0), 0);

    settings->setValue ("DEFAULT_IMPULSE_PATH", "/x/y");
    settings->setValue ("Number_Installed_Locations_N_", 2);

    EXPECT_EQ (bytesOf (settingsFile()),
               binaryFormat ({ "DEFAULT_IMPULSE_PATH", "/x/y", "Number_Installed_Locations_N_", "2" }));
}

TEST_F (SettingsFileTest, BothFlagsOpenTheSameFileAndKeysMatchWithoutRegardToCase)
{
    {
        Settings common (openSettingsFile (true));
        common->setValue ("installed_type_n_0", "AU32_N_");
        common->setValue ("INSTALLED_TYPE_N_0", "MacVST32_N_");
    }

    Settings user (openSettingsFile (false));
    EXPECT_EQ (user->getValue ("Installed_Type_N_0"), "MacVST32_N_");
    EXPECT_EQ (bytesOf (settingsFile()), binaryFormat ({ "installed_type_n_0", "MacVST32_N_" }));
}

TEST_F (SettingsFileTest, TwoObjectsOpenAtOnceKeepEachOthersKeys)
{
    storeSettings ({ { "Installed_Location_N_7", "/left/over" } });

    // As the installation does: both opened first, rows and count through the user object,
    // the default folder through the user object and then through the common one.
    Settings user (openSettingsFile (false));
    Settings common (openSettingsFile (true));
    user->setValue ("Installed_Type_N_0", "AU32_N_");
    user->setValue ("Installed_Location_N_0", "/a");
    user->setValue ("Number_Installed_Locations_N_", 1);
    user->setValue ("DEFAULT_IMPULSE_PATH", "/impulses");
    common->setValue ("DEFAULT_IMPULSE_PATH", "/impulses");
    common->setValue ("touch", "common");
    user->setValue ("Installed_Location_N_0", "/b");
    user = nullptr;
    common = nullptr;

    Settings reopened (openSettingsFile (false));
    const auto& all = reopened->getAllProperties();
    EXPECT_EQ (all.size(), 6);
    EXPECT_EQ (all["Installed_Location_N_7"], "/left/over");
    EXPECT_EQ (all["Installed_Type_N_0"], "AU32_N_");
    EXPECT_EQ (all["Installed_Location_N_0"], "/b");
    EXPECT_EQ (all["Number_Installed_Locations_N_"], "1");
    EXPECT_EQ (all["DEFAULT_IMPULSE_PATH"], "/impulses");
    EXPECT_EQ (all["touch"], "common");
}

TEST_F (SettingsFileTest, AFailedSaveOnAFullDiskLeavesThePreviousFileIntact)
{
    ScopedTmpfs disk (settingsFile().getParentDirectory());
    ASSERT_TRUE (disk.isMounted()) << "mounting a tmpfs needs root";

    storeSettings ({ { "DEFAULT_IMPULSE_PATH", "/kept" } });
    const auto before = bytesOf (settingsFile());
    disk.fill();

    Settings settings (openSettingsFile (false));
    settings->setValue ("Installed_Location_N_0", juce::String::repeatedString ("x", 4096));

    EXPECT_EQ (bytesOf (settingsFile()), before);
    EXPECT_EQ (settings->getValue ("Installed_Location_N_0").length(), 4096) << "the set in memory keeps the value";
    EXPECT_EQ (settingsFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 2)
        << "no temporary file is left behind";
}

TEST_F (SettingsFileTest, AnEarlierFileAloneMovesToTheCurrentPlaceOnce)
{
    writeEarlierSettings ({ "DEFAULT_IMPULSE_PATH", "/earlier" });

    Settings settings (openSettingsFile (false));

    EXPECT_EQ (settings->getValue ("DEFAULT_IMPULSE_PATH"), "/earlier");
    EXPECT_FALSE (settings->containsKey ("touch"));
    EXPECT_EQ (bytesOf (settingsFile()), binaryFormat ({ "DEFAULT_IMPULSE_PATH", "/earlier" }));
    EXPECT_FALSE (earlierSettingsFile().exists());
    EXPECT_TRUE (earlierSettingsFile().getParentDirectory().isDirectory());
}

TEST_F (SettingsFileTest, AnEarlierFileReplacesTheCurrentOne)
{
    storeSettings ({ { "Installed_Location_N_0", "/current" } });
    writeEarlierSettings ({ "Installed_Type_N_0", "AU32_N_" });

    Settings settings (openSettingsFile (false));

    EXPECT_EQ (bytesOf (settingsFile()), binaryFormat ({ "Installed_Type_N_0", "AU32_N_" }));
    EXPECT_FALSE (settings->containsKey ("Installed_Location_N_0"));
}

TEST_F (SettingsFileTest, TheCommonFlagNeverLooksAtTheEarlierPlace)
{
    writeEarlierSettings ({ "DEFAULT_IMPULSE_PATH", "/earlier" });

    Settings settings (openSettingsFile (true));

    EXPECT_FALSE (settings->containsKey ("DEFAULT_IMPULSE_PATH"));
    EXPECT_TRUE (earlierSettingsFile().existsAsFile());
    EXPECT_FALSE (settingsFile().exists());
}

TEST_F (SettingsFileTest, AMoveThatCannotFinishKeepsTheEarlierFile)
{
    ScopedTmpfs disk (settingsFile().getParentDirectory());
    ASSERT_TRUE (disk.isMounted()) << "mounting a tmpfs needs root";
    storeSettings ({ { "Installed_Location_N_0", "/current" } });
    writeEarlierSettings ({ "DEFAULT_IMPULSE_PATH", "/earlier" });
    const auto earlierBytes = bytesOf (earlierSettingsFile());
    disk.fill();

    // The two folders lie on different file systems, and the full disk refuses the copy.
    Settings settings (openSettingsFile (false));

    EXPECT_EQ (bytesOf (earlierSettingsFile()), earlierBytes);
    EXPECT_EQ (settings->getValue ("Installed_Location_N_0"), "/current");
}
