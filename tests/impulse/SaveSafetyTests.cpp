/*
 * Tests that VYR_ImpulseFile::save never harms what stands at the target. An existing target is
 * written to a sibling such as "impulse(2).vyr" and then renamed over it, so a full disk, a disk
 * that fills mid-write or a folder at the target leaves the old state and no sibling behind.
 * Errors are read back through getLastError, naming the path that failed and the system's reason.
 * Without write access nothing is created.
 */
#include "ImpulseTestSupport.h"

using namespace ImpulseTestSupport;

namespace
{
    // Each channel is 20000 × 4 bytes = 80000 bytes, more than the whole 65536-byte disk by
    // itself.
    constexpr int attachedSamples = 20000;   // 4 channels of this pass a 64 KiB disk

    struct LoadedImpulse
    {
        // Builds a header whose IRSamplePool declares every channel, attaching one vector per
        // channel with a matching AudioSampleData entry.
        LoadedImpulse()
        {
            auto* pool = impulse.getHeader().createNewChildElement ("IRSamplePool");
            pool->setAttribute ("number", VYR_ImpulseFile::maxAttachedChannels);

            for (int channel = 0; channel < VYR_ImpulseFile::maxAttachedChannels; ++channel)
            {
                // Channel c holds 0.25 × c, so the channels differ; channel 3 holds 0.75
                // throughout.
                channels[channel].assign (attachedSamples, 0.25f * (float) channel);
                impulse.attachChannelData (channel, channels[channel].data(), attachedSamples);
                pool->createNewChildElement ("AudioSampleData")->setAttribute ("NumSamples", attachedSamples);
            }
        }

        // Declared before impulse, so the vectors are destroyed after it.
        std::vector<float> channels[VYR_ImpulseFile::maxAttachedChannels];
        VYR_ImpulseFile impulse;
    };

    juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;

        for (auto& f : folder.findChildFiles (juce::File::findFiles, false))
            names.add (f.getFileName());

        // Sorted so that comparisons do not depend on the order the directory is listed in.
        names.sort (false);
        return names;
    }

    /** A 64 KiB tmpfs mounted on a folder of its own for one test. */
    struct FullDisk final
    {
        void fill() const   { tmpfs.fill(); }

        TempFolder temp;
        TestSupport::ScopedTmpfs tmpfs { temp.get(), 64 };
        // Initialised after tmpfs by member order; a false value lets a test stop with a message
        // instead of writing to a real disk.
        bool mounted = tmpfs.isMounted();
    };

    /** Runs `save` as user nobody. */
    bool saveAsNobody (VYR_ImpulseFile& impulse, const juce::File& target)
    {
        TestSupport::ScopedNobody nobody;
        // The expectation reports a failed switch, and the check below then skips the save and
        // returns false.
        EXPECT_TRUE (nobody.isActive()) << "could not become nobody";
        return nobody.isActive() && impulse.save (target.getFullPathName());
    }
}

TEST (SaveSafety, ExistingTargetIsReplacedAndNoSiblingRemains)
{
    TempFolder temp;
    auto target = temp["impulse.vyr"];
    target.replaceWithText ("old contents");
    LoadedImpulse source;

    ASSERT_TRUE (source.impulse.save (target.getFullPathName()));

    VYR_ImpulseFile copy;
    ASSERT_TRUE (copy.load (target.getFullPathName())) << copy.getLog();
    EXPECT_EQ (channelOf (*copy.getSamples(), 3), source.channels[3]);
    // Only the target remains, so the temporary sibling was renamed away.
    EXPECT_EQ (namesIn (temp.get()), juce::StringArray ("impulse.vyr"));
}

TEST (SaveSafety, FullDiskKeepsTheOldTargetAndLeavesNothingBehind)
{
    FullDisk disk;
    ASSERT_TRUE (disk.mounted) << "mounting a tmpfs needs root";

    auto target = disk.temp["impulse.vyr"];
    target.replaceWithText ("the user's good file");
    // Filled before the save, so not even the header fits.
    disk.fill();
    LoadedImpulse source;

    EXPECT_FALSE (source.impulse.save (target.getFullPathName()));
    EXPECT_EQ (target.loadFileAsString(), "the user's good file");
    // "filler" is what fill leaves; no temporary sibling remains beside it.
    EXPECT_EQ (namesIn (disk.temp.get()), juce::StringArray ("filler", "impulse.vyr"));
    // The failed write names the "(2)" sibling, not the target, since an existing target is never
    // written directly.
    EXPECT_EQ (source.impulse.getLastError(), "Cannot save " + target.getFullPathName() + ": Cannot write "
                                              + disk.temp["impulse(2).vyr"].getFullPathName() + " (No space left on device)");

    auto newFile = disk.temp["new.vyr"];
    EXPECT_FALSE (source.impulse.save (newFile.getFullPathName()));
    EXPECT_EQ (namesIn (disk.temp.get()), juce::StringArray ("filler", "impulse.vyr"));
    // With no existing target, the error names the new file itself, and it is gone afterwards.
    EXPECT_EQ (source.impulse.getLastError(), "Cannot save " + newFile.getFullPathName() + ": Cannot write "
                                              + newFile.getFullPathName() + " (No space left on device)");
}

TEST (SaveSafety, DiskThatFillsDuringTheWriteKeepsTheOldTarget)
{
    FullDisk disk;
    ASSERT_TRUE (disk.mounted) << "mounting a tmpfs needs root";

    // Room for the header and part of the samples, not for all of them.
    auto target = disk.temp["impulse.vyr"];
    target.replaceWithText ("the user's good file");
    LoadedImpulse source;

    EXPECT_FALSE (source.impulse.save (target.getFullPathName()));
    EXPECT_EQ (target.loadFileAsString(), "the user's good file");
    // No fill here, so the folder holds only the target once the partial sibling is gone.
    EXPECT_EQ (namesIn (disk.temp.get()), juce::StringArray ("impulse.vyr"));
    EXPECT_TRUE (source.impulse.getLastError().endsWith ("impulse(2).vyr (No space left on device)")) << source.impulse.getLastError();
}

TEST (SaveSafety, FolderAtTheTargetStaysAndTheFailedRenameIsTold)
{
    TempFolder temp;
    auto folder = temp["impulse.vyr"];
    ASSERT_TRUE (folder.getChildFile ("inside").create());
    LoadedImpulse source;

    EXPECT_FALSE (source.impulse.save (folder.getFullPathName()));

    EXPECT_EQ (source.impulse.getLastError(), "Cannot save " + folder.getFullPathName() + ": Cannot rename "
                                              + temp["impulse(2).vyr"].getFullPathName() + " to " + folder.getFullPathName() + " (Is a directory)");
    // Only files are listed, so the folder is left out; an empty list shows that the written
    // sibling was removed after the rename failed.
    EXPECT_EQ (namesIn (temp.get()), juce::StringArray());
    EXPECT_TRUE (folder.getChildFile ("inside").existsAsFile());
}

TEST (SaveSafety, WithoutWriteAccessNothingIsCreatedOrChanged)
{
    TempFolder temp;
    auto lockedFolder = temp["locked"];
    lockedFolder.createDirectory();
    auto existing = lockedFolder.getChildFile ("existing.vyr");
    existing.replaceWithText ("kept");
    LoadedImpulse source;

    // Both a new name and an existing file in the folder get the same refusal before anything is
    // written.
    for (auto& target : { lockedFolder.getChildFile ("new.vyr"), existing })
    {
        EXPECT_FALSE (saveAsNobody (source.impulse, target));
        EXPECT_EQ (source.impulse.getLastError(), "No write access: " + target.getFullPathName());
    }

    EXPECT_EQ (namesIn (lockedFolder), juce::StringArray ("existing.vyr"));
    EXPECT_EQ (existing.loadFileAsString(), "kept");
}
