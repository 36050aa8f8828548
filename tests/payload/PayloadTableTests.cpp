#include "SetupPayload.h"
#include "SetupPayloadFiles.h"

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
    struct TableEntry
    {
        const char* name;
        const char* data;
        int size;
    };

    // Every entry of the table, under the name the build gives its file.
    const TableEntry tableEntries[] =
    {
        { "auPluginZip",                  SetupPayload::auPluginZip,                  SetupPayload::auPluginZipSize },
        { "vstPluginZip",                 SetupPayload::vstPluginZip,                 SetupPayload::vstPluginZipSize },
        { "manualPdf",                    SetupPayload::manualPdf,                    SetupPayload::manualPdfSize },
        { "ordwensLivingRoomVyr",         SetupPayload::ordwensLivingRoomVyr,         SetupPayload::ordwensLivingRoomVyrSize },
        { "recordingStudioStereoVyr",     SetupPayload::recordingStudioStereoVyr,     SetupPayload::recordingStudioStereoVyrSize },
        { "recordingStudioTrueStereoVyr", SetupPayload::recordingStudioTrueStereoVyr, SetupPayload::recordingStudioTrueStereoVyrSize },
        { "churchStereoVyr",              SetupPayload::churchStereoVyr,              SetupPayload::churchStereoVyrSize },
        { "churchTrueStereoVyr",          SetupPayload::churchTrueStereoVyr,          SetupPayload::churchTrueStereoVyrSize },
        { "theatreStereoVyr",             SetupPayload::theatreStereoVyr,             SetupPayload::theatreStereoVyrSize },
        { "theatreTrueStereoVyr",         SetupPayload::theatreTrueStereoVyr,         SetupPayload::theatreTrueStereoVyrSize },
        { "jazzChamberStereoVyr",         SetupPayload::jazzChamberStereoVyr,         SetupPayload::jazzChamberStereoVyrSize },
        { "jazzChamberTrueStereoVyr",     SetupPayload::jazzChamberTrueStereoVyr,     SetupPayload::jazzChamberTrueStereoVyrSize },
        { "pinkNoiseVyr",                 SetupPayload::pinkNoiseVyr,                 SetupPayload::pinkNoiseVyrSize },
        { "bannerJpg",                    SetupPayload::bannerJpg,                    SetupPayload::bannerJpgSize },
    };

    const TableEntry* findTableEntry (const char* name)
    {
        for (auto& entry : tableEntries)
            if (std::strcmp (entry.name, name) == 0)
                return &entry;

        return nullptr;
    }
}

TEST (PayloadTable, EveryEntryHoldsExactlyTheBytesOfItsFile)
{
    ASSERT_EQ (std::size (SetupPayloadFiles::entryFiles), std::size (tableEntries));

    for (auto& file : SetupPayloadFiles::entryFiles)
    {
        SCOPED_TRACE (file.entry);
        auto* entry = findTableEntry (file.entry);
        ASSERT_NE (entry, nullptr);

        juce::MemoryBlock expected;
        ASSERT_TRUE (juce::File (file.path).loadFileAsData (expected)) << file.path;

        EXPECT_GT (entry->size, 0);
        ASSERT_EQ ((size_t) entry->size, expected.getSize());
        EXPECT_EQ (std::memcmp (entry->data, expected.getData(), expected.getSize()), 0);
    }
}

TEST (PayloadTable, FactoryFilesAreListedInInstallOrderWithTheirEntries)
{
    const TableEntry expected[] =
    {
        { "Ordwens Living Room.vyr",          SetupPayload::ordwensLivingRoomVyr,         SetupPayload::ordwensLivingRoomVyrSize },
        { "Recording Studio stereo.vyr",      SetupPayload::recordingStudioStereoVyr,     SetupPayload::recordingStudioStereoVyrSize },
        { "Recording Studio true stereo.vyr", SetupPayload::recordingStudioTrueStereoVyr, SetupPayload::recordingStudioTrueStereoVyrSize },
        { "Church stereo.vyr",                SetupPayload::churchStereoVyr,              SetupPayload::churchStereoVyrSize },
        { "Church true stereo.vyr",           SetupPayload::churchTrueStereoVyr,          SetupPayload::churchTrueStereoVyrSize },
        { "Theatre stereo.vyr",               SetupPayload::theatreStereoVyr,             SetupPayload::theatreStereoVyrSize },
        { "Theatre true stereo.vyr",          SetupPayload::theatreTrueStereoVyr,         SetupPayload::theatreTrueStereoVyrSize },
        { "Jazz Chamber stereo.vyr",          SetupPayload::jazzChamberStereoVyr,         SetupPayload::jazzChamberStereoVyrSize },
        { "Jazz Chamber true stereo.vyr",     SetupPayload::jazzChamberTrueStereoVyr,     SetupPayload::jazzChamberTrueStereoVyrSize },
        { "Pink Noise.vyr",                   SetupPayload::pinkNoiseVyr,                 SetupPayload::pinkNoiseVyrSize },
    };
    static_assert (std::size (expected) == SetupPayload::numFactoryImpulseFiles);

    for (int i = 0; i < SetupPayload::numFactoryImpulseFiles; ++i)
    {
        auto& row = SetupPayload::factoryImpulseFiles[i];
        SCOPED_TRACE (expected[i].name);
        EXPECT_STREQ (row.installName, expected[i].name);
        EXPECT_EQ (row.data, expected[i].data);
        EXPECT_EQ (row.size, expected[i].size);
    }

    EXPECT_STREQ (SetupPayload::manualPdfInstallName, "VYR2_Manual.pdf");
}
