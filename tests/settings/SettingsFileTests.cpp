/*
 * Tests the installer's settings file, reached through openSettingsFile and SafePropertiesFile, in
 * a temporary home. Each setValue saves at once in JUCE's binary properties form, and binaryFormat
 * rebuilds that form byte for byte so whole files can be compared. Saves merge with what other
 * objects or processes wrote, go through a lock file and a temporary file beside the settings, and
 * leave the previous file intact on failure. Other groups cover moving a file from its earlier
 * place, odd things at the file's or lock's name, concurrent and killed writers, and how often a
 * large file is reread.
 */
#include "FileKind.h"
#include "SettingsFile.h"
#include "SettingsFileLock.h"
#include "TestSupport.h"

#include <csignal>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

    // Rebuilds the binary properties layout: the magic PROP, a 32-bit count of pairs, then each
    // key and value as text ending in a 0 byte. Arguments alternate key and value, so four texts
    // make a count of 2.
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
    // Opening alone must not create even the folder; the first save below creates it.
    EXPECT_FALSE (settingsFile().getParentDirectory().exists());
    EXPECT_EQ (settings->getIntValue ("Number_Installed_Locations_N_", 0), 0);

    settings->setValue ("DEFAULT_IMPULSE_PATH", "/x/y");
    settings->setValue ("Number_Installed_Locations_N_", 2);

    // Two sets mean two saves. The file holds both pairs in the order they were first set, with
    // the integer 2 stored as the text "2".
    EXPECT_EQ (bytesOf (settingsFile()),
               binaryFormat ({ "DEFAULT_IMPULSE_PATH", "/x/y", "Number_Installed_Locations_N_", "2" }));
}

TEST_F (SettingsFileTest, BothFlagsOpenTheSameFileAndKeysMatchWithoutRegardToCase)
{
    {
        Settings common (openSettingsFile (true));
        common->setValue ("installed_type_n_0", "AU32_N_");
        // The same key in different case: the value is replaced, but the key keeps the spelling it
        // was first stored under, as the bytes below show.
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
    // Both objects load the file before either writes. Each must therefore take in the other's
    // saves when it saves, rather than overwrite them with what it loaded.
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
    // Six keys: the leftover N_7, the type, location and count rows, the default folder, and touch
    // from the common object.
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
    // The settings folder gets a small file system of its own, so filling it makes the next write
    // fail for lack of space.
    ScopedTmpfs disk (settingsFile().getParentDirectory());
    ASSERT_TRUE (disk.isMounted()) << "mounting a tmpfs needs root";

    storeSettings ({ { "DEFAULT_IMPULSE_PATH", "/kept" } });
    const auto before = bytesOf (settingsFile());
    disk.fill();

    Settings settings (openSettingsFile (false));
    // The long value makes the new file larger than the old one, so writing it needs space that
    // the filled disk does not have.
    settings->setValue ("Installed_Location_N_0", juce::String::repeatedString ("x", 4096));

    EXPECT_EQ (bytesOf (settingsFile()), before);
    EXPECT_EQ (settings->getValue ("Installed_Location_N_0").length(), 4096) << "the set in memory keeps the value";
    EXPECT_EQ (settingsFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 3)
        << "the file, its lock and the filler: no temporary file is left behind";
}

TEST_F (SettingsFileTest, AnEarlierFileAloneMovesToTheCurrentPlaceOnce)
{
    writeEarlierSettings ({ "DEFAULT_IMPULSE_PATH", "/earlier" });

    Settings settings (openSettingsFile (false));

    // The earlier file's keys are read, and the current file ends up byte for byte the same, with
    // no key added by opening.
    EXPECT_EQ (settings->getValue ("DEFAULT_IMPULSE_PATH"), "/earlier");
    EXPECT_FALSE (settings->containsKey ("touch"));
    EXPECT_EQ (bytesOf (settingsFile()), binaryFormat ({ "DEFAULT_IMPULSE_PATH", "/earlier" }));
    EXPECT_FALSE (earlierSettingsFile().exists());
    // Only the file is removed; the folder it lay in stays.
    EXPECT_TRUE (earlierSettingsFile().getParentDirectory().isDirectory());
}

TEST_F (SettingsFileTest, AnEarlierFileReplacesTheCurrentOne)
{
    storeSettings ({ { "Installed_Location_N_0", "/current" } });
    writeEarlierSettings ({ "Installed_Type_N_0", "AU32_N_" });

    Settings settings (openSettingsFile (false));

    // No merge takes place: the current file's content is dropped and the earlier file's bytes
    // take its place.
    EXPECT_EQ (bytesOf (settingsFile()), binaryFormat ({ "Installed_Type_N_0", "AU32_N_" }));
    EXPECT_FALSE (settings->containsKey ("Installed_Location_N_0"));
}

TEST_F (SettingsFileTest, TheCommonFlagNeverLooksAtTheEarlierPlace)
{
    writeEarlierSettings ({ "DEFAULT_IMPULSE_PATH", "/earlier" });

    Settings settings (openSettingsFile (true));

    EXPECT_FALSE (settings->containsKey ("DEFAULT_IMPULSE_PATH"));
    EXPECT_TRUE (earlierSettingsFile().existsAsFile());
    // The common flag neither reads nor moves the earlier file, and having nothing to save it
    // creates no current file.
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

    // The earlier file survives unchanged, and the object still sees the current file's keys.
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
        // Shared with the thread, so the promise outlives this function when the wait times out
        // and the thread finishes later.
        auto opened = std::make_shared<std::promise<int>>();
        auto keys = opened->get_future();

        // Detached rather than joined, so a thread blocked for good on a FIFO cannot hold up the
        // test's end.
        std::thread ([opened]
        {
            Settings settings (openSettingsFile (false));
            opened->set_value (settings->getEntries().size());
        }).detach();

        if (keys.wait_for (std::chrono::seconds (10)) != std::future_status::ready)
            return std::nullopt;

        return keys.get();
    }

    enum class OddFile { fifo, folder, linkToADevice, unreadable, deepNesting, documentType, garbage, byteOrderMarkOnly, empty };

    const char* nameOf (OddFile odd)
    {
        switch (odd)
        {
            case OddFile::fifo:               return "a FIFO";
            case OddFile::folder:             return "a folder";
            case OddFile::linkToADevice:      return "a link to a device";
            case OddFile::unreadable:         return "a file its user may not read";
            case OddFile::deepNesting:        return "200,000 nested elements";
            case OddFile::documentType:       return "XML with a document type";
            case OddFile::garbage:            return "bytes in no form";
            case OddFile::byteOrderMarkOnly:  return "a byte-order mark alone";
            case OddFile::empty:              return "an empty file";
        }

        return "";
    }

    /** What a save does with what it finds in the settings file's place. */
    enum class OnSaving { replaces, keepsAside, refuses };

    // A folder makes the save fail. A FIFO, a link to a device and an empty file hold nothing
    // readable, so the save simply replaces them. The rest hold bytes, so the save first moves
    // them aside to the kept file.
    OnSaving onSaving (OddFile odd)
    {
        switch (odd)
        {
            case OddFile::folder:                                   return OnSaving::refuses;
            case OddFile::fifo: case OddFile::linkToADevice:
            case OddFile::empty:                                    return OnSaving::replaces;
            case OddFile::unreadable: case OddFile::deepNesting: case OddFile::documentType:
            case OddFile::garbage: case OddFile::byteOrderMarkOnly: return OnSaving::keepsAside;
        }

        return OnSaving::refuses;
    }

    constexpr uid_t nobodyUser = 65534;

    void plant (OddFile odd, const juce::File& file)
    {
        const auto path = file.getFullPathName().toStdString();
        ASSERT_TRUE (file.getParentDirectory().createDirectory());

        switch (odd)
        {
            case OddFile::fifo:               ASSERT_EQ (::mkfifo (path.c_str(), 0644), 0); break;
            case OddFile::folder:             ASSERT_TRUE (file.createDirectory()); break;
            // A symbolic link to /dev/zero; the true argument overwrites anything already at that
            // name.
            case OddFile::linkToADevice:      ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (file, true)); break;
            case OddFile::deepNesting:        ASSERT_TRUE (file.replaceWithText ("<PROPERTIES>" + juce::String::repeatedString ("<a>", 200000)
                                                                                 + juce::String::repeatedString ("</a>", 200000) + "</PROPERTIES>")); break;
            // An internal document type declares an entity used as the value of
            // DEFAULT_IMPULSE_PATH; the file must still count as holding no keys.
            case OddFile::documentType:       ASSERT_TRUE (file.replaceWithText ("<!DOCTYPE PROPERTIES [<!ENTITY p \"/x\">]>"
                                                                                 "<PROPERTIES><VALUE name=\"DEFAULT_IMPULSE_PATH\" val=\"&p;\"/></PROPERTIES>")); break;
            case OddFile::garbage:            ASSERT_TRUE (file.replaceWithText ("just text")); break;
            case OddFile::byteOrderMarkOnly:  ASSERT_TRUE (file.replaceWithData ("\xef\xbb\xbf", 3)); break;
            case OddFile::empty:              ASSERT_TRUE (file.create()); break;

            case OddFile::unreadable:
            {
                // The user's own file in the user's own folder, which the user may not read.
                const auto mine = binaryFormat ({ "DEFAULT_IMPULSE_PATH", "/mine" });
                ASSERT_TRUE (file.replaceWithData (mine.getData(), mine.getSize()));
                ASSERT_EQ (::chown (path.c_str(), nobodyUser, nobodyUser), 0);
                ASSERT_EQ (::chown (file.getParentDirectory().getFullPathName().toRawUTF8(), nobodyUser, nobodyUser), 0);
                // The file and its folder go to the nobody user and the file's mode goes to 0, so
                // even that user cannot read the file.
                ASSERT_EQ (::chmod (path.c_str(), 0), 0);
                break;
            }
        }
    }
}

TEST_F (SettingsFileTest, GivenSomethingOtherThanASettingsFileInItsPlace_ThenItHoldsNoKeysAndASaveReplacesItOnlyWhenNothingReadableIsLost)
{
    const auto kept = settingsFile().getSiblingFile ("VYR.settings.setup_keptfile");

    for (auto odd : { OddFile::fifo, OddFile::folder, OddFile::linkToADevice, OddFile::unreadable, OddFile::deepNesting,
                      OddFile::documentType, OddFile::garbage, OddFile::byteOrderMarkOnly, OddFile::empty })
    {
        SCOPED_TRACE (nameOf (odd));
        plant (odd, settingsFile());
        // Bytes are taken only from a regular file or a link to one, so no read blocks on the FIFO
        // or runs on endlessly through /dev/zero.
        const auto before = FileKind::isRegularFileOrLinkToOne (settingsFile()) ? bytesOf (settingsFile()) : juce::MemoryBlock();

        {
            std::optional<ScopedNobody> nobody;

            if (odd == OddFile::unreadable)
            {
                // Only this case runs as the nobody user, so the unreadable file is that user's
                // own.
                ASSERT_TRUE (nobody.emplace().isActive());
            }

            const auto numKeys = numKeysOnOpening();
            ASSERT_TRUE (numKeys.has_value()) << "opening the settings did not return";
            EXPECT_EQ (*numKeys, 0);

            Settings settings (openSettingsFile (false));
            const auto saved = settings->setValue ("DEFAULT_IMPULSE_PATH", "/new");
            EXPECT_EQ (saved.wasOk(), onSaving (odd) != OnSaving::refuses) << saved.getErrorMessage();
        }

        if (onSaving (odd) == OnSaving::refuses)
        {
            EXPECT_TRUE (settingsFile().isDirectory());
        }
        else
        {
            EXPECT_EQ (bytesOf (settingsFile()), binaryFormat ({ "DEFAULT_IMPULSE_PATH", "/new" }));
            // The save replaced the link itself instead of writing through it.
            EXPECT_FALSE (settingsFile().isSymbolicLink());
        }

        EXPECT_EQ (kept.existsAsFile(), onSaving (odd) == OnSaving::keepsAside);

        if (onSaving (odd) == OnSaving::keepsAside)
        {
            // before is empty for the FIFO and the device link, but neither is kept aside, so this
            // comparison only ever sees real bytes.
            EXPECT_EQ (bytesOf (kept), before) << "the file is kept as it was";
        }

        // Cleared so the next case plants into a fresh folder.
        settingsFile().getParentDirectory().deleteRecursively();
    }
}

// A valid binary file is read whole at any size, and a save keeps all of its keys.
TEST_F (SettingsFileTest, GivenABinaryFileOver64MiB_ThenItsKeysAreReadAndASaveKeepsThem)
{
    const auto path = settingsFile().getFullPathName();
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    // 38 bytes: the 37 written characters plus the literal's closing 0, which ends the value
    // /first.
    ASSERT_TRUE (settingsFile().replaceWithData ("PROP\xff\xff\xff\x7f" "Installed_Location_N_0\0/first", 38));

    // Empty strings (a sparse stretch of 0 bytes) carry the file past 64 MiB; JUCE skips their pairs.
    ASSERT_EQ (::truncate (path.toRawUTF8(), (64 << 20) + 1024), 0);
    {
        juce::FileOutputStream atTheEnd (settingsFile());      // appends
        ASSERT_TRUE (atTheEnd.write ("DEFAULT_IMPULSE_PATH\0/last", 27) && atTheEnd.writeByte (0));
    }

    Settings settings (openSettingsFile (false));
    EXPECT_EQ (settings->getValue ("Installed_Location_N_0"), "/first");
    EXPECT_EQ (settings->getValue ("DEFAULT_IMPULSE_PATH"), "/last");
    EXPECT_TRUE (settings->setValue ("touch", "12345").wasOk());

    // The save writes only the three real pairs, so none of the empty pairs reach the file again.
    EXPECT_EQ (bytesOf (settingsFile()),
               binaryFormat ({ "Installed_Location_N_0", "/first", "DEFAULT_IMPULSE_PATH", "/last", "touch", "12345" }));
}

//==============================================================================
namespace
{
    /** Starts one settings writer per prefix, lets them go at once, and returns how many failed. */
    int numWritersFailing (std::initializer_list<const char*> prefixes, int keysEach, const juce::File& go)
    {
        // The go file is removed first and created only once every writer has started, so none of
        // them can begin early.
        go.deleteFile();
        juce::OwnedArray<juce::ChildProcess> writers;

        for (auto* prefix : prefixes)
            if (! writers.add (new juce::ChildProcess())->start (juce::StringArray { SETTINGS_WRITER_TOOL, prefix, juce::String (keysEach), go.getFullPathName() }, 0))
                return (int) prefixes.size();

        go.create();
        int numFailing = 0;

        for (auto* writer : writers)
            if (! writer->waitForProcessToFinish (60000) || writer->getExitCode() != 0)
                ++numFailing;

        return numFailing;
    }
}

TEST_F (SettingsFileTest, GivenTwoSetupsStoringKeysAtOnce_ThenTheFileKeepsAllOfThem)
{
    constexpr int keysEach = 300;
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    EXPECT_EQ (numWritersFailing ({ "first_", "second_" }, keysEach, home["go"]), 0);

    Settings settings (openSettingsFile (false));
    // 600 entries: neither writer's saves lost the other's keys.
    EXPECT_EQ (settings->getEntries().size(), 2 * keysEach);

    for (int i = 0; i < keysEach; ++i)
        ASSERT_TRUE (settings->containsKey ("first_" + juce::String (i)) && settings->containsKey ("second_" + juce::String (i))) << i;
}

// Each of them may find the folders missing and make them: one made by another counts as made.
TEST_F (SettingsFileTest, GivenSetupsSavingForTheFirstTimeAtOnce_ThenEachSaveSucceeds)
{
    for (int trial = 0; trial < 10; ++trial)
    {
        // Removing Music removes every folder above the file, so each writer finds them missing.
        // The trial runs ten times because the race need not show on every run.
        home["Music"].deleteRecursively();
        ASSERT_EQ (numWritersFailing ({ "a_", "b_", "c_" }, 1, home["go"]), 0) << "trial " << trial;

        Settings settings (openSettingsFile (false));
        EXPECT_EQ (settings->getEntries().size(), 3);
    }
}

//==============================================================================
// The lock of the saves lies beside the file, where only the user may put anything.

TEST_F (SettingsFileTest, GivenTheLockHeldElsewhere_ThenASaveWaitsForIt)
{
    storeSettings ({ { "DEFAULT_IMPULSE_PATH", "/kept" } });
    // A save creates the lock file and leaves it in place afterwards.
    EXPECT_TRUE (settingsFile().getSiblingFile ("VYR.settings.setup_lockfile").existsAsFile());

    Settings settings (openSettingsFile (false));
    auto holder = std::make_unique<SettingsFileLock> (settingsFile());
    ASSERT_TRUE (holder->getResult().wasOk());

    // Releases the lock after 300 ms from another thread while this thread is blocked inside
    // setValue.
    std::thread release ([&holder] { std::this_thread::sleep_for (std::chrono::milliseconds (300)); holder = nullptr; });
    const auto started = juce::Time::getMillisecondCounter();
    const auto saved = settings->setValue ("touch", "12345");
    const auto waited = juce::Time::getMillisecondCounter() - started;
    release.join();

    EXPECT_TRUE (saved.wasOk()) << saved.getErrorMessage();
    // 250 rather than 300 leaves slack for the millisecond counter and the thread's start.
    EXPECT_GE (waited, 250u);
    EXPECT_EQ (bytesOf (settingsFile()), binaryFormat ({ "DEFAULT_IMPULSE_PATH", "/kept", "touch", "12345" }));
}

TEST_F (SettingsFileTest, GivenSomethingButAFileAtTheLocksName_ThenASaveFailsNamingItAndWritesNothing)
{
    const auto lockFile = settingsFile().getSiblingFile ("VYR.settings.setup_lockfile");
    const auto elsewhere = home["elsewhere"];

    const std::pair<const char*, std::function<bool()>> cases[] = {
        { "a folder",             [&] { return lockFile.createDirectory().wasOk(); } },
        { "a dangling link",      [&] { return makeLink (lockFile, elsewhere); } },
        { "a link to a file",     [&] { return elsewhere.replaceWithText ("theirs") && makeLink (lockFile, elsewhere); } },
        { "a FIFO",               [&] { return makeFifo (lockFile); } },
    };

    for (auto& [name, plantAtTheLocksName] : cases)
    {
        SCOPED_TRACE (name);
        storeSettings ({ { "DEFAULT_IMPULSE_PATH", "/kept" } });
        const auto before = bytesOf (settingsFile());
        // The lock file left by storeSettings is deleted first, so each case can plant its own
        // thing at that name.
        ASSERT_TRUE (lockFile.deleteFile() && plantAtTheLocksName());
        const auto elsewhereBefore = elsewhere.loadFileAsString();

        Settings settings (openSettingsFile (false));
        const auto saved = settings->setValue ("touch", "12345");

        EXPECT_TRUE (saved.failed());
        EXPECT_TRUE (saved.getErrorMessage().contains (lockFile.getFullPathName())) << saved.getErrorMessage();
        EXPECT_EQ (bytesOf (settingsFile()), before);
        EXPECT_EQ (elsewhere.loadFileAsString(), elsewhereBefore) << "nothing is written through a link";
        // For the dangling link, elsewhere must still not exist afterwards; for the link to a
        // file, it must still hold its text.
        EXPECT_EQ (elsewhere.exists(), elsewhereBefore.isNotEmpty());

        settingsFile().getParentDirectory().deleteRecursively();
        elsewhere.deleteFile();
    }
}

// A setup killed in the middle of a save leaves the file as it was, and what it left is
// gone once the next setup has opened the settings, whether or not that one saves.
TEST_F (SettingsFileTest, GivenASetupKilledWhileSaving_ThenTheFileIsWholeAndTheNextSetupCleansUp)
{
    const auto temporary = settingsFile().getSiblingFile ("VYR.settings.setup_tempfile");
    const auto go = home["go"];
    ASSERT_TRUE (go.create());

    for (auto* systemCall : { "openat", "write", "fsync", "rename" })
    {
        for (const bool rerunChangesAKey : { true, false })
        {
            SCOPED_TRACE (juce::String (systemCall) + (rerunChangesAKey ? ", rerun that saves" : ", rerun that changes nothing"));

            if (rerunChangesAKey)
                storeSettings ({ { "DEFAULT_IMPULSE_PATH", "/kept" } });
            else
                storeSettings ({ { "DEFAULT_IMPULSE_PATH", "/kept" }, { "key_0", "0" } });

            const auto before = bytesOf (settingsFile());
            // strace follows forks and kills the writer with SIGKILL at its first call of the
            // named system call on the temporary file's path. This stops the save at that step.
            const auto killed = juce::String ("strace -f -qq -o /dev/null -e inject=") + systemCall + ":signal=KILL:when=1 -P "
                              + temporary.getFullPathName().quoted() + " " + SETTINGS_WRITER_TOOL
                              + (rerunChangesAKey ? " key_ 1 " : " other_ 1 ") + go.getFullPathName().quoted();
            const auto status = std::system (killed.toRawUTF8());
            // A killed child may show either as a signal or as exit code 128 + 9, depending on how
            // the shell reports it.
            ASSERT_TRUE (WIFSIGNALED (status) || (WIFEXITED (status) && WEXITSTATUS (status) == 128 + SIGKILL)) << killed;
            EXPECT_EQ (bytesOf (settingsFile()), before);

            // The rerun stores key_0 = 0. After a killed key_ run that adds the key. After a
            // killed other_ run the file already holds it, so the rerun saves nothing, yet opening
            // must still remove the temporary file.
            const auto rerun = juce::String (SETTINGS_WRITER_TOOL) + " key_ 1 " + go.getFullPathName().quoted();
            ASSERT_EQ (std::system (rerun.toRawUTF8()), 0);
            EXPECT_EQ (bytesOf (settingsFile()), binaryFormat ({ "DEFAULT_IMPULSE_PATH", "/kept", "key_0", "0" }));
            EXPECT_FALSE (temporary.exists());

            settingsFile().getParentDirectory().deleteRecursively();
        }
    }
}

//==============================================================================
namespace
{
    /** The bytes this process has read from files so far (the kernel's count). */
    juce::int64 bytesReadByThisProcess()
    {
        // The rchar line counts bytes passed back by read calls of every kind; -1 is returned when
        // the line is missing.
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

    // These 20 saves need no reread, since only the user object has written since its last load.
    for (int i = 0; i < 20; ++i)
        user->setValue ("Installed_Location_N_" + juce::String (i), "/folder " + juce::String (i));

    common->setValue ("DEFAULT_IMPULSE_PATH", "/impulses");         // read 3: the user's saves came between
    user->setValue ("Number_Installed_Locations_N_", 20);           // read 4: the common save came between

    const auto bytesRead = bytesReadByThisProcess() - before;
    EXPECT_GE (bytesRead, 4 * fileSize);
    // At least the four full reads and less than a fifth, so the loop of 20 saves cannot have
    // reread the file.
    EXPECT_LT (bytesRead, 5 * fileSize);

    Settings reopened (openSettingsFile (false));
    // 30,022 keys: the earlier ones, the 20 locations, the default folder and the count.
    EXPECT_EQ (reopened->getEntries().size(), 30000 + 20 + 2);
    EXPECT_EQ (reopened->getValue ("DEFAULT_IMPULSE_PATH"), "/impulses");
}
