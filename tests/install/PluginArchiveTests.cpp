/*
 * Checks PluginArchive::unpackInto against zips built with JUCE's builder, crafted with
 * CraftedZip, or taken from the setup payload. The results are compared with
 * findBundleDifferences, file contents, lstat modes and a search for leftover temporary files. The
 * cases cover overwriting an earlier bundle, a full disk, entries that climb out of the folder, a
 * CRC that disagrees with the content, special mode bits, links, a FIFO or an obstacle at an
 * entry's place, leftovers of an interrupted run, every cut-short or one-byte-changed variant of
 * an archive, and a read-only folder entry unpacked as an ordinary user. The last suite runs the
 * e2e tool's unpack under strace, kills it at one system call on the executable's temporary file,
 * and then requires one in-process rerun to leave the bundle exact.
 */
#include "CraftedZip.h"
#include "PluginArchive.h"
#include "SetupPayload.h"
#include "StraceCommand.h"
#include "TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstdlib>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;

namespace
{
    // The same constant sizes the archived executable and the pattern it is compared with after
    // unpacking, so the two sides always agree.
    constexpr size_t executableSize = 200000;

    /** A bundle-shaped archive: folder entries first, one large file and one small one. */
    juce::MemoryBlock makeArchive (const juce::StringArray& extraFileEntries = {})
    {
        juce::ZipFile::Builder builder;
        // Moved into the stream, never copied: JUCE copies an empty block through a null
        // pointer. Dated within what a zip's DOS date can hold, which starts in 1980.
        const auto add = [&builder] (const juce::String& name, juce::MemoryBlock content)
        {
            builder.addEntry (new juce::MemoryInputStream (std::move (content)), 9, name, juce::Time (2020, 0, 1, 0, 0));
        };

        // Folder entries end in "/", so the archive holds five entries in all, and entry 0 is the
        // bundle folder itself.
        add ("Test.bundle/", {});
        add ("Test.bundle/Contents/", {});
        add ("Test.bundle/Contents/MacOS/", {});
        add ("Test.bundle/Contents/MacOS/Test", makePattern (executableSize));
        add ("Test.bundle/Contents/Info.plist", juce::MemoryBlock ("<plist/>", 8));

        // Every extra name becomes a small file entry, placed after the bundle entries; the escape
        // test passes names that contain "..".
        for (auto& name : extraFileEntries)
            add (name, juce::MemoryBlock ("escape", 6));

        juce::MemoryOutputStream out;
        builder.writeToStream (out, nullptr);
        return out.getMemoryBlock();
    }

    bool unpack (const juce::MemoryBlock& zip, const juce::File& folder)
    {
        // The block's size is cast to int to fit the PluginArchive constructor.
        PluginArchive archive (static_cast<const char*> (zip.getData()), (int) zip.getSize());
        return archive.unpackInto (folder);
    }
}

TEST (PluginArchiveUnpacking, GivenABundleArchive_ThenEveryEntryIsUnpackedWhole)
{
    TempFolder temp;
    const auto zip = makeArchive();
    PluginArchive archive (static_cast<const char*> (zip.getData()), (int) zip.getSize());

    ASSERT_EQ (archive.getNumEntries(), 5);
    // An entry name with a trailing "/" maps to the folder's path without the slash.
    EXPECT_EQ (archive.getEntryFile (0, temp.get()), temp["Test.bundle"]);

    EXPECT_TRUE (archive.unpackInto (temp.get()));
    EXPECT_TRUE (temp["Test.bundle/Contents/MacOS"].isDirectory());
    EXPECT_EQ (readFile (temp["Test.bundle/Contents/MacOS/Test"]), makePattern (executableSize));
    EXPECT_EQ (temp["Test.bundle/Contents/Info.plist"].loadFileAsString(), "<plist/>");
}

TEST (PluginArchiveUnpacking, GivenAnEarlierBundle_ThenItsFilesAreOverwritten)
{
    TempFolder temp;
    ASSERT_TRUE (temp["Test.bundle/Contents/MacOS"].createDirectory());
    // The old file holds 300000 bytes and the archived one 200000, so an overwrite that did not
    // truncate would leave a 100000-byte tail and fail the comparison.
    ASSERT_TRUE (temp["Test.bundle/Contents/MacOS/Test"].replaceWithText (juce::String::repeatedString ("old", 100000)));

    EXPECT_TRUE (unpack (makeArchive(), temp.get()));
    EXPECT_EQ (readFile (temp["Test.bundle/Contents/MacOS/Test"]), makePattern (executableSize));
}

TEST (PluginArchiveUnpacking, GivenADiskThatFillsUp_ThenTheCutShortFileIsReportedAsAFailure)
{
    TempFolder temp;
    ScopedTmpfs disk (temp["disk"], 64);
    ASSERT_TRUE (disk.isMounted());

    // The archive is meant not to fit on this small disk, so the write that runs out of room must
    // turn into a false result rather than a file silently cut short.
    EXPECT_FALSE (unpack (makeArchive(), temp["disk"]));
}

TEST (PluginArchiveUnpacking, GivenAFullDiskAndThenRoomAgain_ThenTheRerunLeavesTheBundleAsTheArchiveHoldsIt)
{
    TempFolder temp;
    ScopedTmpfs disk (temp["disk"], 64);
    ASSERT_TRUE (disk.isMounted());
    disk.fill();

    // The disk is filled before anything is written, so this run fails right away and the rerun
    // must cope with whatever it left behind.
    EXPECT_FALSE (PluginArchive (SetupPayload::auPluginZip, SetupPayload::auPluginZipSize).unpackInto (temp["disk"]));

    ASSERT_TRUE (temp["disk/filler"].deleteFile());
    EXPECT_TRUE (PluginArchive (SetupPayload::auPluginZip, SetupPayload::auPluginZipSize).unpackInto (temp["disk"]));
    EXPECT_EQ (findBundleDifferences (temp["disk"], SetupPayload::auPluginZip, SetupPayload::auPluginZipSize), juce::StringArray());
}

TEST (PluginArchiveUnpacking, GivenEntriesThatLeaveTheFolder_ThenTheyAreRefused)
{
    TempFolder temp;
    const auto folder = temp["target"];
    ASSERT_TRUE (folder.createDirectory());

    // Two forms are tried, a leading "../" and a ".." after a bundle prefix; both must fail, and
    // nothing may appear beside the target folder.
    EXPECT_FALSE (unpack (makeArchive ({ "../escaped" }), folder));
    EXPECT_FALSE (temp["escaped"].exists());

    EXPECT_FALSE (unpack (makeArchive ({ "Test.bundle/../../escaped" }), folder));
    EXPECT_FALSE (temp["escaped"].exists());
}

//==============================================================================
// What the archive holds, as it holds it: content checked by size and CRC-32,
// each entry's permission bits, and nothing written through a link.

namespace
{
    bool unpack (const CraftedZip& zip, const juce::File& folder)
    {
        return unpack (zip.build(), folder);
    }

    // lstat reports a link's own mode rather than its target's. The mask keeps the special bits as
    // well, so the mode test can see that they were dropped; -1 means the path does not exist.
    int permissionsOf (const juce::File& file)
    {
        struct stat info {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
    }

    bool isRegularFile (const juce::File& file)
    {
        struct stat info {};
        // lstat does not follow links, so a link left at an entry's place is not counted as a
        // regular file.
        return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
    }

    /** Names in the folder, below it, that an unpacking writes before renaming them into place. */
    juce::StringArray temporaryFilesIn (const juce::File& folder)
    {
        juce::StringArray names;

        // The search is recursive and covers folders too, so a leftover anywhere in the bundle
        // tree is reported.
        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*.setup_tempfile", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());

        return names;
    }

    CraftedZip smallBundle()
    {
        return CraftedZip().addFolder ("Small.bundle/")
                           .addFolder ("Small.bundle/Contents/")
                           .addFile ("Small.bundle/Contents/Info.plist", "<plist/>");
    }
}

TEST (PluginArchiveUnpacking, GivenThePayloadArchives_ThenEveryEntryHasItsContentAndPermissionsAndTheExecutableIsRwxrr)
{
    // Both payload archives are checked the same way; each row gives the bundle folder name used
    // for the executable's path and in failure messages.
    const struct { const char* data; int size; const char* bundle; } archives[] = {
        { SetupPayload::auPluginZip, SetupPayload::auPluginZipSize, "VYR2.component" },
        { SetupPayload::vstPluginZip, SetupPayload::vstPluginZipSize, "VYR2.vst" }
    };

    for (auto& archive : archives)
    {
        TempFolder temp;
        PluginArchive zip (archive.data, archive.size);

        ASSERT_TRUE (zip.unpackInto (temp.get())) << archive.bundle;
        EXPECT_EQ (findBundleDifferences (temp.get(), archive.data, archive.size), juce::StringArray()) << archive.bundle;
        // The payload's executable must land with exactly mode 0744.
        EXPECT_EQ (permissionsOf (temp.get().getChildFile (archive.bundle).getChildFile ("Contents/MacOS/VYR2")), 0744);
        EXPECT_EQ (temporaryFilesIn (temp.get()), juce::StringArray());
    }
}

TEST (PluginArchiveUnpacking, GivenAnEntryWhoseContentDoesNotMatchItsCrc_ThenItIsRefusedAndTheOlderFileStays)
{
    TempFolder temp;
    ASSERT_TRUE (temp["Small.bundle/Contents"].createDirectory());
    ASSERT_TRUE (temp["Small.bundle/Contents/Info.plist"].replaceWithText ("older"));

    auto zip = CraftedZip().addFolder ("Small.bundle/").addFolder ("Small.bundle/Contents/");
    // The CRC is given explicitly instead of being computed from the content, so the two disagree;
    // mode 0100644 is a regular file with 0644 permissions.
    zip.add ({ "Small.bundle/Contents/Info.plist", juce::MemoryBlock ("<plist/>", 8), 0100644, 0x12345678u });

    EXPECT_FALSE (unpack (zip, temp.get()));
    // The older file surviving shows that the content is checked before anything replaces the
    // installed file.
    EXPECT_EQ (temp["Small.bundle/Contents/Info.plist"].loadFileAsString(), "older");
    EXPECT_EQ (temporaryFilesIn (temp.get()), juce::StringArray());
}

TEST (PluginArchiveUnpacking, GivenSpecialModeBits_ThenOnlyThePermissionBitsAreApplied)
{
    // The special bits (set-user-id, set-group-id, sticky) are dropped and the permission bits are
    // kept; 07744 with all three set must come out as 0744.
    const struct { juce::uint32 archived; int installed; } cases[] = {
        { 04755, 0755 },    // set-user-id
        { 02755, 0755 },    // set-group-id
        { 01777, 0777 },    // sticky
        { 07744, 0744 },
        { 0600, 0600 },
    };

    for (auto& c : cases)
    {
        TempFolder temp;
        const auto zip = CraftedZip().addFolder ("Modes/", c.archived)
                                     .addFile ("Modes/program", "#!/bin/sh\n", c.archived);

        ASSERT_TRUE (unpack (zip, temp.get())) << std::oct << c.archived;
        EXPECT_EQ (permissionsOf (temp["Modes/program"]), c.installed) << std::oct << c.archived;
        // The folder entry gets the same treatment as the file entry.
        EXPECT_EQ (permissionsOf (temp["Modes"]), c.installed) << std::oct << c.archived;
    }
}

TEST (PluginArchiveUnpacking, GivenLinksInsideAnEarlierBundle_ThenTheyAreReplacedAndNothingIsWrittenWhereTheyPoint)
{
    struct Case { const char* name; const char* linkPlace; const char* linkDestination; };
    // Each case puts a link, dangling or not, at a file's, a folder's or the bundle's own place;
    // the destinations lie in "outside", beside the unpack folder.
    const Case cases[] = {
        { "dangling link at a file's place",    "Small.bundle/Contents/Info.plist", "outside/created-through-link" },
        { "link to a file at a file's place",   "Small.bundle/Contents/Info.plist", "outside/user-file" },
        { "link to a folder at a folder's place", "Small.bundle/Contents",           "outside" },
        { "dangling link at the bundle's place", "Small.bundle",                     "outside/new-folder" },
    };

    for (auto& c : cases)
    {
        TempFolder temp;
        const auto folder = temp["plugins"];
        ASSERT_TRUE (temp["outside"].createDirectory());
        ASSERT_TRUE (temp["outside/user-file"].replaceWithText ("the user's"));
        ASSERT_TRUE (folder.getChildFile (c.linkPlace).getParentDirectory().createDirectory());
        // createSymbolicLink makes the link at the entry's place, pointing to the destination,
        // which may not exist.
        ASSERT_TRUE (temp[c.linkDestination].createSymbolicLink (folder.getChildFile (c.linkPlace), true));

        ASSERT_TRUE (unpack (smallBundle(), folder)) << c.name;
        EXPECT_TRUE (isRegularFile (folder.getChildFile ("Small.bundle/Contents/Info.plist"))) << c.name;
        EXPECT_EQ (folder.getChildFile ("Small.bundle/Contents/Info.plist").loadFileAsString(), "<plist/>") << c.name;
        EXPECT_FALSE (folder.getChildFile ("Small.bundle/Contents").isSymbolicLink()) << c.name;
        // "outside" must still hold only the user's file: nothing was created through a dangling
        // link and nothing was added under a linked folder.
        EXPECT_EQ (temp["outside"].getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << c.name;
        EXPECT_EQ (temp["outside/user-file"].loadFileAsString(), "the user's") << c.name;
    }
}

TEST (PluginArchiveUnpacking, GivenAFifoAtAnEntrysPlace_ThenItIsReplacedWithoutBeingOpened)
{
    TempFolder temp;
    const auto fifo = temp["Small.bundle/Contents/Info.plist"];
    ASSERT_TRUE (fifo.getParentDirectory().createDirectory());
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);

    ::alarm (30);   // opening the FIFO would block for good: end the test program instead
    EXPECT_TRUE (unpack (smallBundle(), temp.get()));
    ::alarm (0);

    EXPECT_TRUE (isRegularFile (fifo));
    EXPECT_EQ (fifo.loadFileAsString(), "<plist/>");
}

// The first obstacle is a non-empty folder at a file's place, the second a file at a folder's
// place; in both cases the unpacking fails and the obstacle is left as it was.
TEST (PluginArchiveUnpacking, GivenAFolderOrAFileInTheWay_ThenTheUnpackingIsRefusedAndItStays)
{
    {
        TempFolder temp;
        ASSERT_TRUE (temp["Small.bundle/Contents/Info.plist/inside"].createDirectory());

        EXPECT_FALSE (unpack (smallBundle(), temp.get()));
        EXPECT_TRUE (temp["Small.bundle/Contents/Info.plist/inside"].isDirectory());
    }
    {
        TempFolder temp;
        ASSERT_TRUE (temp["Small.bundle"].createDirectory());
        ASSERT_TRUE (temp["Small.bundle/Contents"].replaceWithText ("a file"));

        EXPECT_FALSE (unpack (smallBundle(), temp.get()));
        EXPECT_EQ (temp["Small.bundle/Contents"].loadFileAsString(), "a file");
    }
}

TEST (PluginArchiveUnpacking, GivenALeftoverOfAnInterruptedUnpacking_ThenItIsReplacedAndNothingIsLeftBeside)
{
    TempFolder temp;
    ASSERT_TRUE (temp["Small.bundle/Contents"].createDirectory());
    // The leftover's name comes from getTemporaryFile itself, so it sits where an interrupted run
    // of this code would have left it.
    ASSERT_TRUE (PluginArchive::getTemporaryFile (temp["Small.bundle/Contents/Info.plist"]).replaceWithText ("cut sh"));

    EXPECT_TRUE (unpack (smallBundle(), temp.get()));
    EXPECT_EQ (temp["Small.bundle/Contents/Info.plist"].loadFileAsString(), "<plist/>");
    EXPECT_EQ (temporaryFilesIn (temp.get()), juce::StringArray());
}

TEST (PluginArchiveUnpacking, GivenAnArchiveCutShortOrWithAnyByteChanged_ThenNothingLandsOutsideAndNoContentIsWrong)
{
    TempFolder temp;
    // Each run first wipes and recreates the plugins folder.
    ScopedTmpfs disk (temp["disk"], 1024);     // where a sync costs nothing: some 900 unpackings follow
    ASSERT_TRUE (disk.isMounted());
    const auto folder = temp["disk/plugins"];
    const auto original = smallBundle().build();
    std::vector<juce::MemoryBlock> damaged;

    // Each byte index i gives two variants: the first i bytes, and a full copy with byte i XORed
    // with 0x5a; that makes twice the archive's size in unpackings.
    for (size_t i = 0; i < original.getSize(); ++i)
    {
        damaged.emplace_back (original.getData(), i);
        damaged.push_back (original);
        damaged.back()[i] = (char) (damaged.back()[i] ^ 0x5a);
    }

    for (size_t i = 0; i < damaged.size(); ++i)
    {
        // Every variant starts from an empty folder, so whatever is found afterwards came from
        // this run alone.
        ASSERT_TRUE (folder.deleteRecursively() && folder.createDirectory());

        const bool unpacked = unpack (damaged[i], folder);

        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        {
            // A folder entry whose "/" was changed is an empty file entry: both contents are the archive's.
            if (unpacked && ! entry.getFile().isSymbolicLink())
            {
                // Contents are checked only when unpackInto reports success; a failed run may
                // leave nothing, but it still must not write outside.
                EXPECT_THAT (entry.getFile().loadFileAsString().toStdString(), ::testing::AnyOf ("<plist/>", "")) << "variant " << i;
            }
        }

        // The disk must hold nothing but the plugins folder, so no variant created anything beside
        // it.
        ASSERT_EQ (temp["disk"].getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "variant " << i;
    }
}

TEST (PluginArchiveUnpacking, GivenAnOrdinaryUserAndAReadOnlyFolderEntry_ThenItsFilesLandBeforeItBecomesReadOnly)
{
    TempFolder temp;
    const auto folder = temp["plugins"];
    ASSERT_TRUE (folder.createDirectory());
    // The folder is handed to a non-root owner so that the unpacking below can write into it as
    // that user.
    ASSERT_EQ (::chown (folder.getFullPathName().toRawUTF8(), 65534, 65534), 0);

    const auto zip = CraftedZip().addFolder ("Sealed.bundle/", 0555)
                                 .addFile ("Sealed.bundle/program", "#!/bin/sh\n", 0744)
                                 .build();
    {
        ScopedNobody nobody;
        ASSERT_TRUE (nobody.isActive());
        // Running as an ordinary user, the 0555 folder mode has to be applied only after the
        // program file is written inside it, or creating that file would fail.
        EXPECT_TRUE (unpack (zip, folder));
    }

    EXPECT_EQ (folder.getChildFile ("Sealed.bundle/program").loadFileAsString(), "#!/bin/sh\n");
    EXPECT_EQ (permissionsOf (folder.getChildFile ("Sealed.bundle/program")), 0744);
    EXPECT_EQ (permissionsOf (folder.getChildFile ("Sealed.bundle")), 0555);
}

//==============================================================================
// The unpacking killed at one system call on the executable's temporary file, as a
// power cut or a force-quit would stop it, then run once more.

namespace
{
    // systemCalls is the comma-separated list of calls to kill at, in strace's syntax;
    // leftoverFromAnEarlierKill plants a cut-short temporary file before the run.
    struct KillPoint
    {
        const char* systemCalls;
        bool leftoverFromAnEarlierKill;
    };

    // gtest prints a parameter through PrintTo, so a failure shows the system calls instead of raw
    // bytes.
    void PrintTo (const KillPoint& point, std::ostream* os)    { *os << point.systemCalls; }
}

class PluginArchiveKill : public ::testing::TestWithParam<KillPoint> {};

TEST_P (PluginArchiveKill, GivenAnUnpackingKilledAtASystemCall_ThenOneRerunLeavesTheBundleAsTheArchiveHoldsIt)
{
    TempFolder temp;
    // Only system calls on this path are traced, so the kill lands on the executable's temporary
    // file and not on the bundle's other entries.
    const auto temporary = PluginArchive::getTemporaryFile (temp["VYR2.component/Contents/MacOS/VYR2"]);

    if (GetParam().leftoverFromAnEarlierKill)
    {
        // Only the unlink case plants a leftover, giving the run an existing temporary file at
        // that path before it writes a fresh one.
        ASSERT_TRUE (temporary.getParentDirectory().createDirectory() && temporary.replaceWithText ("cut sh"));
    }

    // -f follows child processes, -qq and -o /dev/null silence strace,
    // inject=...:signal=KILL:when=1 kills the process at the first matching call, and -P restricts
    // the matching to the temporary file's path.
    const auto command = underStrace (juce::String ("-f -qq -o /dev/null -e inject=") + GetParam().systemCalls
                                          + ":signal=KILL:when=1 -P " + temporary.getFullPathName().quoted(),
                                      juce::String (INSTALLER_E2E_TOOL).quoted() + " unpack au " + temp.get().getFullPathName().quoted());
    // The run must end by the signal; a normal exit would mean the chosen call was never reached.
    ASSERT_TRUE (wasKilled (std::system (command.toRawUTF8()))) << command;

    // The rerun happens in this process, without strace, over whatever the killed run left behind.
    EXPECT_TRUE (PluginArchive (SetupPayload::auPluginZip, SetupPayload::auPluginZipSize).unpackInto (temp.get()));
    EXPECT_EQ (findBundleDifferences (temp.get(), SetupPayload::auPluginZip, SetupPayload::auPluginZipSize), juce::StringArray());
    EXPECT_EQ (temporaryFilesIn (temp.get()), juce::StringArray());
}

INSTANTIATE_TEST_SUITE_P (SystemCalls, PluginArchiveKill,
                          ::testing::Values (KillPoint { "unlink,unlinkat", true },
                                             KillPoint { "open,openat", false },
                                             KillPoint { "write", false },
                                             KillPoint { "fsync", false },
                                             KillPoint { "chmod,fchmodat", false },
                                             KillPoint { "rename,renameat,renameat2", false }),
                          [] (const auto& instance)
                          {
                              // Each instance is named after its first system call, such as "open"
                              // or "rename".
                              return juce::String (instance.param.systemCalls).upToFirstOccurrenceOf (",", false, false).toStdString();
                          });
