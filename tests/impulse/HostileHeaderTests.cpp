// Headers made by an attacker, each tried as the outer document and coded as the
// "cfh_data" of a plain outer one. None may crash, hang, read another file or need
// memory far beyond its own size; each fails as a parse error, or loads where it is
// harmless, legal XML.
#include "ImpulseTestSupport.h"
#include "VYR_ImpulseHeaderCoding.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <functional>

using namespace ImpulseTestSupport;

namespace
{
    /** Whether anything opened or read a file while this object watched it. */
    struct FileAccessWatch final
    {
        explicit FileAccessWatch (const juce::File& file)
        {
            inotify_add_watch (descriptor, file.getFullPathName().toRawUTF8(), IN_OPEN | IN_ACCESS);
        }

        ~FileAccessWatch()   { ::close (descriptor); }

        bool sawAccess() const
        {
            char events[4096];
            return ::read (descriptor, events, sizeof (events)) > 0;
        }

        const int descriptor = inotify_init1 (IN_NONBLOCK);
    };

    juce::MemoryBlock bytesOf (const juce::String& text)
    {
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }

    juce::MemoryBlock withDtd (const juce::String& declarations, const juce::String& root)
    {
        return bytesOf ("<!DOCTYPE r [" + declarations + "]>" + root);
    }

    juce::MemoryBlock billionLaughs()
    {
        juce::String declarations ("<!ENTITY l0 \"lol\">");

        for (int level = 1; level < 10; ++level)
            declarations << "<!ENTITY l" << level << " \"" << juce::String::repeatedString ("&l" + juce::String (level - 1) + ";", 10) << "\">";

        return withDtd (declarations, "<r>&l9;</r>");
    }

    juce::MemoryBlock bigDtd()
    {
        juce::String declarations;

        for (int i = 0; declarations.length() < 211 * 1024; ++i)
            declarations << "<!ENTITY e" << i << " \"value " << i << "\">";

        return withDtd (declarations, "<r a=\"&e0;\">&e9999;</r>");
    }

    struct HostileCase
    {
        const char* name;
        juce::MemoryBlock document;
        std::function<void (const juce::XmlElement*)> expect;
    };

    void refused (const juce::XmlElement* header)   { EXPECT_EQ (header, nullptr); }

    std::vector<HostileCase> hostileCases (const juce::File& secret)
    {
        const auto secretUrl = "file://" + secret.getFullPathName();
        const char invalidUtf8[] = "<r a=\"\xc3\x28\xff\"/>";
        const char overlongZero[] = "<r a=\"b\xc0\x80\"/>";

        return {
            { "recursive entity", withDtd ("<!ENTITY a \"x&a;\">", "<r x=\"&a;\"/>"), refused },
            { "closing marks inside 300,000 nested attribute values",
              bytesOf (juce::String::repeatedString ("<a b=\"/>\">", 300000) + juce::String::repeatedString ("</a>", 300000)), refused },
            { "processing instruction through an entity", withDtd ("<!ENTITY e \"&#60;?p?>\">", "<r>&e;text</r>"), refused },
            { "billion laughs", billionLaughs(), refused },
            { "1 MB entity referenced 3,000 times",
              withDtd ("<!ENTITY big \"" + juce::String::repeatedString ("x", 1 << 20) + "\">",
                       "<r>" + juce::String::repeatedString ("&big;", 3000) + "</r>"), refused },
            { "211 KB of entity declarations", bigDtd(), refused },
            { "external entity", withDtd ("<!ENTITY x SYSTEM \"" + secretUrl + "\">", "<r>&x;</r>"), refused },
            { "external entity in an attribute", withDtd ("<!ENTITY x SYSTEM \"" + secretUrl + "\">", "<r a=\"&x;\"/>"), refused },
            { "external subset", bytesOf ("<!DOCTYPE r SYSTEM \"" + secretUrl + "\"><r/>"), refused },
            { "the system's password file", withDtd ("<!ENTITY x SYSTEM \"file:///etc/passwd\">", "<r>&x;</r>"), refused },
            { "2 MB of empty elements, which would make a 40 MB tree",
              bytesOf ("<r>" + juce::String::repeatedString ("<a/>", 500000) + "</r>"), refused },
            { "nesting 100,000 deep",
              bytesOf (juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000)), refused },
            { "invalid UTF-8, read byte by byte", juce::MemoryBlock (invalidUtf8, sizeof (invalidUtf8) - 1),
              [] (const juce::XmlElement* header)
              {
                  ASSERT_NE (header, nullptr);
                  EXPECT_EQ (header->getStringAttribute ("a"), juce::String::charToString (0xc3) + "(" + juce::String::charToString (0xff));
              } },
            { "overlong 0, read byte by byte", juce::MemoryBlock (overlongZero, sizeof (overlongZero) - 1),
              [] (const juce::XmlElement* header)
              {
                  ASSERT_NE (header, nullptr);
                  EXPECT_EQ (header->getStringAttribute ("a"), "b" + juce::String::charToString (0xc0) + juce::String::charToString (0x80));
              } },
            { "processing instruction followed by text", bytesOf ("<V><?x ?>text</V>"),
              [] (const juce::XmlElement* header)
              {
                  ASSERT_NE (header, nullptr);
                  EXPECT_EQ (header->getAllSubText(), "text");
              } },
        };
    }

    /** The header string of a file: the document itself, or a plain outer document carrying it coded. */
    Bytes headerOf (const juce::MemoryBlock& document, bool coded)
    {
        if (coded)
            return Bytes().string (documentText ("<VyrImpulseFile version=\"2.1\" cfh_data=\"" + cfhValueFor (document) + "\"/>"));

        Bytes bytes;
        bytes.raw (document);
        bytes.data.append ("", 1);
        return bytes;
    }
}

TEST (HostileHeader, EveryCaseInBothFormsFailsQuietlyOrLoadsHarmlessly)
{
    TempFolder temp;
    auto secret = temp["secret.txt"];
    ASSERT_TRUE (secret.replaceWithText ("not for headers"));
    FileAccessWatch watch (secret);

    for (auto& hostile : hostileCases (secret))
    {
        for (bool coded : { false, true })
        {
            SCOPED_TRACE (juce::String (hostile.name) + (coded ? ", coded in cfh_data" : ", as the outer document"));
            auto bytes = headerOf (hostile.document, coded);
            juce::MemoryInputStream stream (bytes.data, false);

            PeakMemoryGrowth growth;
            auto header = readImpulseHeaderXml (stream);
            hostile.expect (header.get());

            EXPECT_LT (growth.get(), (juce::int64) (32 << 20) + 8 * (juce::int64) hostile.document.getSize());
        }
    }

    EXPECT_FALSE (watch.sawAccess());
}

TEST (HostileHeader, RefusedHeaderFailsTheLoadAsAParseErrorAndKeepsTheObject)
{
    TempFolder temp;
    VYR_ImpulseFile impulse;
    impulse.setPreset ("kept", "yes");

    for (bool coded : { false, true })
    {
        auto file = headerOf (withDtd ("<!ENTITY a \"x&a;\">", "<r x=\"&a;\"/>"), coded).writeTo (temp["hostile.vyr"]);

        EXPECT_FALSE (impulse.load (file.getFullPathName()));
        EXPECT_EQ (impulse.getLog(), "Read HeaderParseError\n");
        EXPECT_EQ (impulse.getPresetData ("kept"), "yes");
    }
}
