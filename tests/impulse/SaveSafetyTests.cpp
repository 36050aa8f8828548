#include "ImpulseTestSupport.h"

#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ImpulseTestSupport;

namespace
{
    constexpr int attachedSamples = 20000;   // 4 channels of this pass a 64 KiB disk

    struct LoadedImpulse
    {
        LoadedImpulse()
        {
            auto* pool = impulse.getHeader().createNewChildElement ("IRSamplePool");
            pool->setAttribute ("number", VYR_ImpulseFile::maxAttachedChannels);

            for (int channel = 0; channel < VYR_ImpulseFile::maxAttachedChannels; ++channel)
            {
                channels[channel].assign (attachedSamples, 0.25f * (float) channel);
                impulse.attachChannelData (channel, channels[channel].data(), attachedSamples);
                pool->createNewChildElement ("AudioSampleData")->setAttribute ("NumSamples", attachedSamples);
            }
        }

        std::vector<float> channels[VYR_ImpulseFile::maxAttachedChannels];
        VYR_ImpulseFile impulse;
    };

    juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;

        for (auto& f : folder.findChildFiles (juce::File::findFiles, false))
            names.add (f.getFileName());

        names.sort (false);
        return names;
    }

    /** A 64 KiB tmpfs mounted for one test and filled to the last byte. */
    struct FullDisk final
    {
        FullDisk()
        {
            mounted = ::mount ("tmpfs", temp.folder.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=64k") == 0;
        }

        ~FullDisk()
        {
            if (mounted)
                ::umount (temp.folder.getFullPathName().toRawUTF8());
        }

        void fill()
        {
            juce::FileOutputStream filler (temp.file ("filler"));
            const char block[512] = {};

            while (filler.write (block, sizeof (block))) {}

            filler.flush();
        }

        TempFolder temp;
        bool mounted = false;
    };

    /** Runs `save` in a child process that runs as user nobody. */
    bool saveAsNobody (VYR_ImpulseFile& impulse, const juce::File& target)
    {
        auto child = ::fork();

        if (child == 0)
        {
            auto* nobody = ::getpwnam ("nobody");
            auto* nogroup = ::getgrnam ("nogroup");
            bool dropped = nobody != nullptr && nogroup != nullptr && ::setgroups (0, nullptr) == 0
                        && ::setresgid (nogroup->gr_gid, nogroup->gr_gid, nogroup->gr_gid) == 0
                        && ::setresuid (nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) == 0;

            ::_exit (! dropped ? 2 : impulse.save (target.getFullPathName()) ? 1 : 0);
        }

        int status = 0;
        ::waitpid (child, &status, 0);
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) != 2) << "could not become nobody";
        return WIFEXITED (status) && WEXITSTATUS (status) == 1;
    }
}

TEST (SaveSafety, ExistingTargetIsReplacedAndNoSiblingRemains)
{
    TempFolder temp;
    auto target = temp.file ("impulse.vyr");
    target.replaceWithText ("old contents");
    LoadedImpulse source;

    ASSERT_TRUE (source.impulse.save (target.getFullPathName()));

    VYR_ImpulseFile copy;
    ASSERT_TRUE (copy.load (target.getFullPathName())) << copy.getLog();
    EXPECT_EQ (channelOf (*copy.getSamples(), 3), source.channels[3]);
    EXPECT_EQ (namesIn (temp.folder), juce::StringArray ("impulse.vyr"));
}

TEST (SaveSafety, FullDiskKeepsTheOldTargetAndLeavesNothingBehind)
{
    FullDisk disk;
    ASSERT_TRUE (disk.mounted) << "mounting a tmpfs needs root";

    auto target = disk.temp.file ("impulse.vyr");
    target.replaceWithText ("the user's good file");
    disk.fill();
    LoadedImpulse source;

    EXPECT_FALSE (source.impulse.save (target.getFullPathName()));
    EXPECT_EQ (target.loadFileAsString(), "the user's good file");
    EXPECT_EQ (namesIn (disk.temp.folder), juce::StringArray ("filler", "impulse.vyr"));

    EXPECT_FALSE (source.impulse.save (disk.temp.file ("new.vyr").getFullPathName()));
    EXPECT_EQ (namesIn (disk.temp.folder), juce::StringArray ("filler", "impulse.vyr"));
}

TEST (SaveSafety, DiskThatFillsDuringTheWriteKeepsTheOldTarget)
{
    FullDisk disk;
    ASSERT_TRUE (disk.mounted) << "mounting a tmpfs needs root";

    // Room for the header and part of the samples, not for all of them.
    auto target = disk.temp.file ("impulse.vyr");
    target.replaceWithText ("the user's good file");
    LoadedImpulse source;

    EXPECT_FALSE (source.impulse.save (target.getFullPathName()));
    EXPECT_EQ (target.loadFileAsString(), "the user's good file");
    EXPECT_EQ (namesIn (disk.temp.folder), juce::StringArray ("impulse.vyr"));
}

TEST (SaveSafety, WithoutWriteAccessNothingIsCreatedOrChanged)
{
    TempFolder temp;
    auto lockedFolder = temp.file ("locked");
    lockedFolder.createDirectory();
    auto existing = lockedFolder.getChildFile ("existing.vyr");
    existing.replaceWithText ("kept");
    LoadedImpulse source;

    EXPECT_FALSE (saveAsNobody (source.impulse, lockedFolder.getChildFile ("new.vyr")));
    EXPECT_FALSE (saveAsNobody (source.impulse, existing));

    EXPECT_EQ (namesIn (lockedFolder), juce::StringArray ("existing.vyr"));
    EXPECT_EQ (existing.loadFileAsString(), "kept");
}
