#pragma once

#include <juce_core/juce_core.h>
#include <gtest/gtest.h>

/** What the tests of every area share: folders of their own, a disk that fills up, the
    rights of an ordinary user, and readable comparisons of files and texts. */
namespace TestSupport
{
    /** A fresh folder under the system's temporary folder, removed with everything in it. */
    class TempFolder final
    {
    public:
        TempFolder();
        ~TempFolder();

        const juce::File& get() const noexcept     { return folder; }
        juce::File operator[] (const juce::String& name) const  { return folder.getChildFile (name); }

    private:
        juce::File folder;

        JUCE_DECLARE_NON_COPYABLE (TempFolder)
    };

    /** Points HOME at a fresh temporary folder for the object's lifetime, then removes it. */
    class TemporaryHome final
    {
    public:
        TemporaryHome();
        ~TemporaryHome();

        juce::File operator[] (const char* relativePath) const { return folder.getChildFile (relativePath); }

    private:
        juce::File folder;
        juce::String previousHome;

        JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
    };

    /** A small tmpfs mounted on a new folder for the lifetime of the object: a disk that fills up. */
    class ScopedTmpfs final
    {
    public:
        explicit ScopedTmpfs (const juce::File& mountPoint, int kilobytes = 64);
        ~ScopedTmpfs();

        bool isMounted() const noexcept { return mounted; }

        /** Fills the disk until no byte fits any more. */
        void fill() const;

    private:
        juce::File mountPoint;
        bool mounted = false;

        JUCE_DECLARE_NON_COPYABLE (ScopedTmpfs)
    };

    /**
        Runs the process as user "nobody" (real and effective ids) until destroyed. Root passes
        every access check, so a refused write can only be seen without root's rights; the saved
        id stays root so that the destructor can take them back.
    */
    class ScopedNobody final
    {
    public:
        ScopedNobody();
        ~ScopedNobody();

        bool isActive() const noexcept { return active; }

    private:
        bool active = false;

        JUCE_DECLARE_NON_COPYABLE (ScopedNobody)
    };

    /** Makes `link` a symbolic link to `destination`, which need not exist. */
    bool makeLink (const juce::File& link, const juce::File& destination);

    /** Makes a FIFO: opening it blocks until someone opens its other end. */
    bool makeFifo (const juce::File& fifo);

    /** Whether std::system's child died of SIGKILL: the shell between them reports that as exit status 137. */
    bool wasKilled (int status);

    /** Bytes 0, 1, 2 ... wrapping at 251, so that a shifted or cut copy never matches. */
    juce::MemoryBlock makePattern (size_t size);

    juce::MemoryBlock readFile (const juce::File& file);

    /** The entries of a zip archive that are not in the folder as the archive holds them, in content and permission bits (empty when all are). */
    juce::StringArray findBundleDifferences (const juce::File& folder, const char* zipData, int zipSize);

    /** The texts in order; unlike StringArray's own constructors it takes String and char* mixed. */
    juce::StringArray textsOf (std::initializer_list<juce::String> texts);

    //==============================================================================
    // The setup's settings file (built with the setup only)

    /** The settings file at its fixed place below the current HOME. */
    juce::File settingsFile();

    /** Stores the keys and values, in order, through a settings object. */
    void storeSettings (std::initializer_list<std::pair<const char*, juce::String>> entries);
}

// Readable failure messages for JUCE's text types.
namespace juce
{
    inline void PrintTo (const String& text, std::ostream* os)       { *os << '"' << text.toStdString() << '"'; }
    inline void PrintTo (const StringArray& texts, std::ostream* os) { *os << "[\"" << texts.joinIntoString ("\", \"").toStdString() << "\"]"; }
}
