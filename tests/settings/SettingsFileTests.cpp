#include "SettingsFile.h"
#include "TestSupport.h"

#include <csignal>
#include <future>
#include <sys/stat.h>
#include <thread>

using namespace TestSupport;
using Settings = std::unique_ptr<SafePropertiesFile>;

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

    Settings all (openSettingsFile (false));
    EXPECT_EQ (all->getEntries().size(), 6);
    EXPECT_EQ (all->getValue ("Installed_Location_N_7"), "/left/over");
    EXPECT_EQ (all->getValue ("Installed_Type_N_0"), "AU32_N_");
    EXPECT_EQ (all->getValue ("Installed_Location_N_0"), "/b");
    EXPECT_EQ (all->getValue ("Number_Installed_Locations_N_"), "1");
    EXPECT_EQ (all->getValue ("DEFAULT_IMPULSE_PATH"), "/impulses");
    EXPECT_EQ (all->getValue ("touch"), "common");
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

//==============================================================================
// Whatever lies in the settings file's place, the program starts.

namespace
{
    /** The number of keys that a new settings object holds, or nothing when opening it takes
        longer than a few seconds: a settings file that blocks fails the test instead of hanging it. */
    std::optional<int> numKeysOnOpening()
    {
        auto opened = std::make_shared<std::promise<int>>();
        auto keys = opened->get_future();

        std::thread ([opened]
        {
            Settings settings (openSettingsFile (false));
            opened->set_value (settings->getEntries().size());
        }).detach();

        if (keys.wait_for (std::chrono::seconds (10)) != std::future_status::ready)
            return std::nullopt;

        return keys.get();
    }

    enum class OddFile { fifo, folder, linkToADevice, unreadable, deepNesting };

    const char* nameOf (OddFile odd)
    {
        switch (odd)
        {
            case OddFile::fifo:           return "a FIFO";
            case OddFile::folder:         return "a folder";
            case OddFile::linkToADevice:  return "a link to a device";
            case OddFile::unreadable:     return "a file its user may not read";
            case OddFile::deepNesting:    return "200,000 nested elements";
        }

        return "";
    }

    void plant (OddFile odd, const juce::File& file)
    {
        const auto path = file.getFullPathName().toStdString();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());

        switch (odd)
        {
            case OddFile::fifo:           ASSERT_EQ (::mkfifo (path.c_str(), 0644), 0); break;
            case OddFile::folder:         ASSERT_TRUE (file.createDirectory()); break;
            case OddFile::linkToADevice:  ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (file, true)); break;
            case OddFile::unreadable:     ASSERT_TRUE (file.replaceWithText ("PROP")); ASSERT_EQ (::chmod (path.c_str(), 0), 0); break;
            case OddFile::deepNesting:    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES>" + juce::String::repeatedString ("<a>", 200000)
                                                                             + juce::String::repeatedString ("</a>", 200000) + "</PROPERTIES>")); break;
        }
    }
}

TEST_F (SettingsFileTest, GivenSomethingOtherThanASettingsFileInItsPlace_ThenItCountsAsNoFileAndASaveReplacesAllButAFolder)
{
    for (auto odd : { OddFile::fifo, OddFile::folder, OddFile::linkToADevice, OddFile::unreadable, OddFile::deepNesting })
    {
        SCOPED_TRACE (nameOf (odd));
        plant (odd, settingsFile());

        {
            std::optional<ScopedNobody> nobody;

            if (odd == OddFile::unreadable)
            {
                ASSERT_TRUE (nobody.emplace().isActive());
            }

            const auto numKeys = numKeysOnOpening();
            ASSERT_TRUE (numKeys.has_value()) << "opening the settings did not return";
            EXPECT_EQ (*numKeys, 0);
        }

        Settings settings (openSettingsFile (false));
        settings->setValue ("DEFAULT_IMPULSE_PATH", "/new");

        if (odd == OddFile::folder)
        {
            EXPECT_FALSE (settings->saveChanges());
            EXPECT_TRUE (settingsFile().isDirectory());
        }
        else
        {
            EXPECT_TRUE (settings->saveChanges());
            EXPECT_EQ (bytesOf (settingsFile()), binaryFormat ({ "DEFAULT_IMPULSE_PATH", "/new" }));
            EXPECT_FALSE (settingsFile().isSymbolicLink());
        }

        settingsFile().deleteRecursively();
    }
}

//==============================================================================
TEST_F (SettingsFileTest, GivenTwoSetupsStoringKeysAtOnce_ThenTheFileKeepsAllOfThem)
{
    constexpr int keysEach = 300;
    const auto go = settingsFile().getSiblingFile ("go");
    ASSERT_TRUE (go.getParentDirectory().createDirectory());

    juce::ChildProcess first, second;
    ASSERT_TRUE (first.start (juce::StringArray { SETTINGS_WRITER_TOOL, "first_", juce::String (keysEach), go.getFullPathName() }, 0));
    ASSERT_TRUE (second.start (juce::StringArray { SETTINGS_WRITER_TOOL, "second_", juce::String (keysEach), go.getFullPathName() }, 0));
    ASSERT_TRUE (go.create());

    ASSERT_TRUE (first.waitForProcessToFinish (60000) && second.waitForProcessToFinish (60000));
    EXPECT_EQ (first.getExitCode(), 0u);
    EXPECT_EQ (second.getExitCode(), 0u);

    Settings settings (openSettingsFile (false));
    EXPECT_EQ (settings->getEntries().size(), 2 * keysEach);

    for (int i = 0; i < keysEach; ++i)
        ASSERT_TRUE (settings->containsKey ("first_" + juce::String (i)) && settings->containsKey ("second_" + juce::String (i))) << i;
}

// A setup killed in the middle of a save leaves the file as it was, and the next save
// goes through and removes what the killed one left.
TEST_F (SettingsFileTest, GivenASetupKilledWhileSaving_ThenTheFileIsWholeAndTheNextSaveCleansUp)
{
    const auto temporary = settingsFile().getSiblingFile ("VYR.settings.setup_tempfile");
    const auto go = settingsFile().getSiblingFile ("go");

    for (auto* systemCall : { "openat", "write", "fsync", "rename" })
    {
        SCOPED_TRACE (systemCall);
        storeSettings ({ { "DEFAULT_IMPULSE_PATH", "/kept" } });
        const auto before = bytesOf (settingsFile());
        ASSERT_TRUE (go.create());

        const auto killed = juce::String ("strace -f -qq -o /dev/null -e inject=") + systemCall + ":signal=KILL:when=1 -P "
                          + temporary.getFullPathName().quoted() + " " + SETTINGS_WRITER_TOOL + " key_ 1 " + go.getFullPathName().quoted();
        const auto status = std::system (killed.toRawUTF8());
        ASSERT_TRUE (WIFSIGNALED (status) || (WIFEXITED (status) && WEXITSTATUS (status) == 128 + SIGKILL)) << killed;
        EXPECT_EQ (bytesOf (settingsFile()), before);

        const auto rerun = juce::String (SETTINGS_WRITER_TOOL) + " key_ 1 " + go.getFullPathName().quoted();
        ASSERT_EQ (std::system (rerun.toRawUTF8()), 0);
        EXPECT_EQ (bytesOf (settingsFile()), binaryFormat ({ "DEFAULT_IMPULSE_PATH", "/kept", "key_0", "0" }));
        EXPECT_FALSE (temporary.exists());

        settingsFile().getParentDirectory().deleteRecursively();
    }
}

//==============================================================================
namespace
{
    /** The bytes this process has read from files so far (the kernel's count). */
    juce::int64 bytesReadByThisProcess()
    {
        const auto io = juce::StringArray::fromLines (juce::File ("/proc/self/io").loadFileAsString());

        for (auto& line : io)
            if (line.startsWith ("rchar:"))
                return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();

        return -1;
    }
}

// A save reads the file only when another object has written it since, so a large file
// is read a few times in all rather than once per key stored.
TEST_F (SettingsFileTest, GivenThirtyThousandKeys_ThenSavesReadTheFileOnlyAfterAnotherWriter)
{
    juce::MemoryOutputStream thirtyThousandKeys;
    thirtyThousandKeys.write ("PROP", 4);
    thirtyThousandKeys.writeInt (30000);

    for (int i = 0; i < 30000; ++i)
    {
        thirtyThousandKeys.writeString ("Earlier_Key_" + juce::String (i));
        thirtyThousandKeys.writeString ("value " + juce::String (i));
    }

    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (settingsFile().replaceWithData (thirtyThousandKeys.getData(), thirtyThousandKeys.getDataSize()));

    const auto fileSize = settingsFile().getSize();
    const auto before = bytesReadByThisProcess();

    Settings user (openSettingsFile (false));       // read 1
    Settings common (openSettingsFile (true));      // read 2

    for (int i = 0; i < 20; ++i)
        user->setValue ("Installed_Location_N_" + juce::String (i), "/folder " + juce::String (i));

    common->setValue ("DEFAULT_IMPULSE_PATH", "/impulses");         // read 3: the user's saves came between
    user->setValue ("Number_Installed_Locations_N_", 20);           // read 4: the common save came between

    const auto bytesRead = bytesReadByThisProcess() - before;
    EXPECT_GE (bytesRead, 4 * fileSize);
    EXPECT_LT (bytesRead, 5 * fileSize);

    Settings reopened (openSettingsFile (false));
    EXPECT_EQ (reopened->getEntries().size(), 30000 + 20 + 2);
    EXPECT_EQ (reopened->getValue ("DEFAULT_IMPULSE_PATH"), "/impulses");
}
