/*
 * Checks the two embedded plug-in ZIP archives, each run through the same parameterised suite. The
 * end record is read by hand from the last bytes, juce::ZipFile checks the entry list against
 * bundleEntries, and a full unpack into a temporary folder checks the contents of a few files.
 */
#include "SetupPayload.h"
#include "TestSupport.h"

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

#include <array>

namespace
{
    // The end record without a comment is this long, so with a zero comment length it fills
    // exactly the archive's last 22 bytes.
    constexpr int endRecordSize = 22;
    // The bundle folder itself (the empty suffix) plus ten entries below it.
    constexpr int bundleEntryCount = 11;

    // The entries below the bundle folder, in the order of the central directory.
    constexpr std::array<const char*, bundleEntryCount> bundleEntries
    {
        "",
        "Contents/",
        "Contents/_CodeSignature/",
        "Contents/_CodeSignature/CodeResources",
        "Contents/MacOS/",
        "Contents/MacOS/VYR2",
        "Contents/Resources/",
        "Contents/Resources/VYR2.rsrc",
        "Contents/Resources/RecentFilesMenuTemplate.nib",
        "Contents/Info.plist",
        "Contents/PkgInfo",
    };

    struct Archive
    {
        const char* bundleFolder;
        const char* data;
        int size;
    };

    class PluginArchive : public ::testing::TestWithParam<Archive> {};

    // ZIP stores its numbers little-endian.
    int readLittleEndian16 (const char* bytes)
    {
        return (int) juce::ByteOrder::littleEndianShort (bytes);
    }
}

TEST_P (PluginArchive, EndsWithAnEndRecordWithoutCommentListingElevenEntries)
{
    auto archive = GetParam();
    ASSERT_GT (archive.size, endRecordSize);
    // Valid only because size is larger than the record, as asserted just above.
    auto* endRecord = archive.data + archive.size - endRecordSize;

    // The end-of-central-directory signature.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (endRecord), 0x06054b50u);
    EXPECT_EQ (readLittleEndian16 (endRecord + 8), bundleEntryCount);   // entries on this disk
    EXPECT_EQ (readLittleEndian16 (endRecord + 10), bundleEntryCount);  // entries in all
    EXPECT_EQ (readLittleEndian16 (endRecord + 20), 0);                 // comment length
}

TEST_P (PluginArchive, ListsTheBundleEntriesInOrder)
{
    auto archive = GetParam();
    juce::MemoryInputStream stream (archive.data, (size_t) archive.size, false);
    juce::ZipFile zip (stream);

    // Entry names are the bundle folder followed by each suffix, e.g. "VYR2.vst/Contents/PkgInfo".
    ASSERT_EQ (zip.getNumEntries(), bundleEntryCount);
    for (int i = 0; i < bundleEntryCount; ++i)
        EXPECT_EQ (zip.getEntry (i)->filename, juce::String (archive.bundleFolder) + bundleEntries[(size_t) i]);
}

TEST_P (PluginArchive, UnpacksIntoAFolder)
{
    auto archive = GetParam();
    TestSupport::TempFolder target;

    juce::MemoryInputStream stream (archive.data, (size_t) archive.size, false);
    juce::ZipFile zip (stream);
    ASSERT_TRUE (zip.uncompressTo (target.get()).wasOk());

    auto contents = target.get().getChildFile (archive.bundleFolder).getChildFile ("Contents");
    EXPECT_TRUE (contents.getChildFile ("MacOS/VYR2").existsAsFile());
    EXPECT_EQ (contents.getChildFile ("PkgInfo").loadFileAsString(), "BNDL????");
    EXPECT_TRUE (contents.getChildFile ("Info.plist").loadFileAsString().contains ("<string>VYR2</string>"));
}

// Instance 0 is named AudioUnit and instance 1 Vst.
INSTANTIATE_TEST_SUITE_P (Payload, PluginArchive,
    ::testing::Values (Archive { "VYR2.component/", SetupPayload::auPluginZip, SetupPayload::auPluginZipSize },
                       Archive { "VYR2.vst/", SetupPayload::vstPluginZip, SetupPayload::vstPluginZipSize }),
    [] (const auto& testInfo) { return std::string (testInfo.index == 0 ? "AudioUnit" : "Vst"); });
