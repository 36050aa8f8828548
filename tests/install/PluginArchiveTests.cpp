#include "TestSupport.h"
#include "PluginArchive.h"

#include <gtest/gtest.h>

using namespace TestSupport;

namespace
{
    constexpr size_t executableSize = 200000;

    /** A bundle-shaped archive: folder entries first, one large file and one small one. */
    juce::MemoryBlock makeArchive (const juce::StringArray& extraFileEntries = {})
    {
        juce::ZipFile::Builder builder;
        const auto add = [&builder] (const juce::String& name, const juce::MemoryBlock& content)
        {
            builder.addEntry (new juce::MemoryInputStream (content, true), 9, name, juce::Time());
        };

        add ("Test.bundle/", {});
        add ("Test.bundle/Contents/", {});
        add ("Test.bundle/Contents/MacOS/", {});
        add ("Test.bundle/Contents/MacOS/Test", makePattern (executableSize));
        add ("Test.bundle/Contents/Info.plist", juce::MemoryBlock ("<plist/>", 8));

        for (auto& name : extraFileEntries)
            add (name, juce::MemoryBlock ("escape", 6));

        juce::MemoryOutputStream out;
        builder.writeToStream (out, nullptr);
        return out.getMemoryBlock();
    }

    bool unpack (const juce::MemoryBlock& zip, const juce::File& folder)
    {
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
    ASSERT_TRUE (temp["Test.bundle/Contents/MacOS/Test"].replaceWithText (juce::String::repeatedString ("old", 100000)));

    EXPECT_TRUE (unpack (makeArchive(), temp.get()));
    EXPECT_EQ (readFile (temp["Test.bundle/Contents/MacOS/Test"]), makePattern (executableSize));
}

TEST (PluginArchiveUnpacking, GivenADiskThatFillsUp_ThenTheCutShortFileIsReportedAsAFailure)
{
    TempFolder temp;
    ScopedTmpfs disk (temp["disk"], 64);
    ASSERT_TRUE (disk.isMounted());

    EXPECT_FALSE (unpack (makeArchive(), temp["disk"]));
}

TEST (PluginArchiveUnpacking, GivenEntriesThatLeaveTheFolder_ThenTheyAreRefused)
{
    TempFolder temp;
    const auto folder = temp["target"];
    ASSERT_TRUE (folder.createDirectory());

    EXPECT_FALSE (unpack (makeArchive ({ "../escaped" }), folder));
    EXPECT_FALSE (temp["escaped"].exists());

    EXPECT_FALSE (unpack (makeArchive ({ "Test.bundle/../../escaped" }), folder));
    EXPECT_FALSE (temp["escaped"].exists());
}
