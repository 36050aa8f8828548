/*
 * Checks the embedded setup payload against the files it was built from. Every entry's size and
 * bytes must equal the file at its path. The entries that carry an install name must match
 * SetupPayload's factory impulse list one for one and in order, pointing at the same data with the
 * same size.
 */
#include "SetupPayload.h"
#include "SetupPayloadFiles.h"

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
    // The entries of the table: the plug-in archives, the manual, ten factory files and the banner.
    constexpr size_t numEntries = 14;
}

TEST (PayloadTable, EveryEntryHoldsExactlyTheBytesOfItsFile)
{
    ASSERT_EQ (std::size (SetupPayloadFiles::entryFiles), numEntries);

    for (auto& file : SetupPayloadFiles::entryFiles)
    {
        SCOPED_TRACE (file.entry);
        juce::MemoryBlock expected;
        ASSERT_TRUE (juce::File (file.path).loadFileAsData (expected)) << file.path;

        EXPECT_GT (file.size, 0);
        // Asserted rather than expected, so the memcmp below never reads past the end of the
        // shorter of the two blocks.
        ASSERT_EQ ((size_t) file.size, expected.getSize());
        EXPECT_EQ (std::memcmp (file.data, expected.getData(), expected.getSize()), 0);
    }
}

TEST (PayloadTable, FactoryFilesAreListedInInstallOrderWithTheirEntries)
{
    int row = 0;

    for (auto& file : SetupPayloadFiles::entryFiles)
    {
        if (file.installName == nullptr)
            continue;

        SCOPED_TRACE (file.installName);
        ASSERT_LT (row, SetupPayload::numFactoryImpulseFiles);
        // The row advances only on entries with an install name, so the k-th such entry in
        // entryFiles must be factoryImpulseFiles[k].
        auto& factoryFile = SetupPayload::factoryImpulseFiles[row++];
        EXPECT_STREQ (factoryFile.installName, file.installName);
        EXPECT_EQ (juce::File (file.path).getFileName(), file.installName) << "installed under the name of its file";
        EXPECT_EQ (factoryFile.data, file.data);
        EXPECT_EQ (factoryFile.size, file.size);
    }

    // Fails if factory files remain that no install-named entry reached.
    EXPECT_EQ (row, SetupPayload::numFactoryImpulseFiles);
    EXPECT_STREQ (SetupPayload::factoryImpulseFiles[0].installName, "Ordwens Living Room.vyr");
    EXPECT_STREQ (SetupPayload::factoryImpulseFiles[SetupPayload::numFactoryImpulseFiles - 1].installName, "Pink Noise.vyr");
    EXPECT_STREQ (SetupPayload::manualPdfInstallName, "VYR2_Manual.pdf");
}
