// What the reader refuses, and where its limits lie.
#include "TestSupport.h"
#include "XmlReader.h"
#include "XmlTreeText.h"

#include <gtest/gtest.h>

namespace
{
    // Opens depth elements and then closes them all, so exactly depth elements are open at the
    // innermost point.
    juce::String nested (int depth)
    {
        return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
    }

    // Builds one empty element with count attributes named from firstName upward. For example,
    // count 2 gives <r a0="0" a1="1"/>.
    juce::String elementWithAttributes (int count, int firstName = 0)
    {
        juce::String text ("<r");

        for (int i = 0; i < count; ++i)
            text << " a" << (firstName + i) << "=\"" << i << "\"";

        return text + "/>";
    }

    // Counts names rather than elements: the root r plus n1 to n(numNames-1) makes numNames
    // different names. For example, 3 gives <r><n1/><n2/></r>.
    juce::String elementsWithNames (int numNames)
    {
        juce::String text ("<r>");

        for (int i = 1; i < numNames; ++i)
            text << "<n" << i << "/>";

        return text + "</r>";
    }

    template <size_t size>
    juce::File fileWith (const TestSupport::TempFolder& folder, const char (&bytes)[size])
    {
        auto file = folder["document.xml"];
        // size - 1 drops the literal's closing zero, so the file holds exactly the bytes written,
        // including any zero placed inside them.
        file.replaceWithData (bytes, size - 1);
        return file;
    }
}

TEST (XmlReaderLimits, RefusesDeclarationsForeignEntitiesAndDamage)
{
    struct Case { const char* name; const char* text; };

    // Anything in a document type beyond its name is refused, even declarations that nothing uses.
    // The hand-written cases elsewhere show that a bare name or an empty subset still reads.
    const Case cases[] = {
        { "empty", "" },
        { "declaration only", "<?xml version=\"1.0\"?>" },
        { "unclosed", "<r><c></r>" },
        { "undeclared entity", "<r>&nbsp;</r>" },
        { "undeclared entity in an attribute", "<r a=\"&foo;\"/>" },
        { "entity declaration", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>" },
        { "unused entity declaration", "<!DOCTYPE r [<!ENTITY e \"x\">]><r/>" },
        { "parameter entity", "<!DOCTYPE r [<!ENTITY % p \"<!ENTITY e 'x'>\"> %p;]><r>&e;</r>" },
        { "element declaration", "<!DOCTYPE r [<!ELEMENT r (#PCDATA)>]><r/>" },
        { "attribute list with a default", "<!DOCTYPE r [<!ATTLIST r added CDATA \"value\">]><r/>" },
        { "notation", "<!DOCTYPE r [<!NOTATION n SYSTEM \"n\">]><r/>" },
        { "external subset", "<!DOCTYPE r SYSTEM \"r.dtd\"><r/>" },
        { "public external subset", "<!DOCTYPE r PUBLIC \"-//X//Y\" \"r.dtd\"><r/>" },
        { "reference to character 0", "<r>&#0;</r>" },
        { "reference beyond Unicode", "<r>&#1114112;</r>" },
        { "case-changed predefined entity", "<r>&AMP;</r>" },
    };

    // describeTree turns a null result into this fixed text, so any partial tree shows up as a
    // mismatch tagged with the case's name.
    for (auto& c : cases)
        EXPECT_EQ (describeTree (XmlReader::parse (juce::String::fromUTF8 (c.text)).get()), "(no document)") << c.name;
}

TEST (XmlReaderLimits, ProcessingInstructionsInsideElementsAreSkipped)
{
    // JUCE's own parser loops forever on these.
    auto document = XmlReader::parse (juce::String ("<V><?x ?>text<?y?> more</V>"));

    // The instructions disappear, and the text on either side of them joins into one run of
    // sub-text.
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getAllSubText(), "text more");
}

TEST (XmlReaderLimits, NestingStopsAtItsLimitCountingOpenElementsOnly)
{
    // Exactly maxDepth open elements are accepted; one more is refused.
    EXPECT_NE (XmlReader::parse (nested (XmlReader::maxDepth)), nullptr);
    EXPECT_EQ (XmlReader::parse (nested (XmlReader::maxDepth + 1)), nullptr);

    // Closing marks inside attribute values close nothing.
    auto fakeClosings = juce::String::repeatedString ("<a b=\"/>\" c='</a>'>", XmlReader::maxDepth + 1)
                      + juce::String::repeatedString ("</a>", XmlReader::maxDepth + 1);
    // This is expected to be refused just as maxDepth + 1 plain openings are.
    EXPECT_EQ (XmlReader::parse (fakeClosings), nullptr);

    // Depth is what is open at once, not how many elements there are.
    EXPECT_NE (XmlReader::parse ("<r>" + juce::String::repeatedString (nested (100), 100) + "</r>"), nullptr);
}

TEST (XmlReaderLimits, AttributesAndNamesStopAtTheirLimits)
{
    // Attributes are counted per element: exactly maxAttributesPerElement pass, and one more is
    // refused.
    EXPECT_NE (XmlReader::parse (elementWithAttributes (XmlReader::maxAttributesPerElement)), nullptr);
    EXPECT_EQ (XmlReader::parse (elementWithAttributes (XmlReader::maxAttributesPerElement + 1)), nullptr);

    // elementsWithNames(n) uses n different names, so the limit on different names is first met
    // exactly, then passed by one.
    EXPECT_NE (XmlReader::parse (elementsWithNames (XmlReader::maxNames)), nullptr);
    EXPECT_EQ (XmlReader::parse (elementsWithNames (XmlReader::maxNames + 1)), nullptr);

    // The same names again and again cost nothing new.
    juce::String repeated ("<r>");

    for (int i = 0; i < 1000; ++i)
        repeated << elementWithAttributes (XmlReader::maxAttributesPerElement);

    // A thousand elements, each with the full allowed set of the same names a0 upward, sit under
    // one root. Only different names count towards maxNames, so this parses.
    EXPECT_NE (XmlReader::parse (repeated + "</r>"), nullptr);
}

TEST (XmlReaderLimits, TreeStaysWithinAFewTimesItsText)
{
    // Tiny elements cost JUCE far more than their text: a million of them are refused
    // once the tree passes its bound, long before it takes the 60 MB it would.
    const auto tiny = [] (int count) { return "<r>" + juce::String::repeatedString ("<a/>", count) + "</r>"; };
    // Receives the refusal's reason, which is compared word for word below.
    juce::String whyNot;

    // 100000 tiny elements still parse and 1000000 are refused, so the bound lies between these
    // two sizes for this shape of text.
    EXPECT_NE (XmlReader::parse (tiny (100000)), nullptr);
    EXPECT_EQ (XmlReader::parse (tiny (1000000), &whyNot), nullptr);
    EXPECT_EQ (whyNot, "refused: a tree too large for its text at line 1");

    // Presets as many and as small as no real header holds still read.
    std::string presets ("<presets>");

    for (int i = 0; i < 50000; ++i)
        presets += "<Preset preset_name=\"" + std::to_string (i) + "\" preset_data=\"x\"/>";

    auto document = XmlReader::parse (juce::String (presets + "</presets>"));
    ASSERT_NE (document, nullptr);
    // 50000 presets, each with two short attributes, stay within the bound and all arrive as
    // children.
    EXPECT_EQ (document->getNumChildElements(), 50000);
}

TEST (XmlReaderLimits, FilesAreReadAsUtf8UpToTheirFirstZeroByte)
{
    TestSupport::TempFolder temp;

    // A leading byte order mark is skipped, and the attribute's UTF-8 bytes compare equal to the
    // same bytes decoded as UTF-8.
    const char withMark[] = "\xef\xbb\xbf<r a=\"\xc3\xa4\"/>";
    auto document = XmlReader::parse (fileWith (temp, withMark));
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getStringAttribute ("a"), juce::String (juce::CharPointer_UTF8 ("\xc3\xa4")));

    // Reading stops at the first zero byte, so the unfinished tag after it never reaches the
    // parser.
    const char withZero[] = "<r/>\0<unread";
    EXPECT_NE (XmlReader::parse (fileWith (temp, withZero)), nullptr);

    // Bytes that are not UTF-8 refuse the whole file instead of being replaced.
    const char latin1[] = "<r a=\"\xe4\"/>";
    EXPECT_EQ (XmlReader::parse (fileWith (temp, latin1)), nullptr) << "not UTF-8";

    const char overlong[] = "<r a=\"\xc0\xbc\"/>";
    EXPECT_EQ (XmlReader::parse (fileWith (temp, overlong)), nullptr) << "overlong '<'";

    const char utf16[] = "\xff\xfe<\0r\0/\0>\0";
    EXPECT_EQ (XmlReader::parse (fileWith (temp, utf16)), nullptr) << "UTF-16";

    // A missing file gives null, just like a malformed one.
    EXPECT_EQ (XmlReader::parse (temp["missing.xml"]), nullptr);
}

TEST (XmlReaderLimits, EveryRefusalTellsWhyAndOnWhichLine)
{
    struct Case { const char* name; juce::String text; const char* reason; };

    const Case cases[] = {
        { "damage",                "\n\n<r>\n<c></r>",                       "mismatched tag at line 4" },
        { "nothing",               "  ",                                     "no element found at line 1" },
        { "unclosed",              "<r>\n<c/>",                              "no element found at line 2" },
        { "undeclared entity",     "<r>\n&nbsp;</r>",                        "undefined entity at line 2" },
        { "declaration",           "<!DOCTYPE r [\n<!ENTITY e \"x\">]><r/>", "refused: a declaration in the document type at line 2" },
        { "external subset",       "<!DOCTYPE r SYSTEM \"r.dtd\"><r/>",      "refused: an external document type at line 1" },
        { "too deep",              "<r>\n" + nested (XmlReader::maxDepth) + "</r>",   "refused: elements nested too deeply at line 2" },
        { "too many attributes",   elementWithAttributes (XmlReader::maxAttributesPerElement + 1), "refused: too many attributes on one element at line 1" },
        { "too many names",        elementsWithNames (XmlReader::maxNames + 1),       "refused: too many different names at line 1" },
    };

    for (auto& c : cases)
    {
        juce::String whyNot;
        EXPECT_EQ (XmlReader::parse (c.text, &whyNot), nullptr) << c.name;
        EXPECT_EQ (whyNot, c.reason) << c.name;
    }
}

TEST (XmlReaderLimits, FilesThatAreNotRegularAreRefusedWithoutBlocking)
{
    TestSupport::TempFolder temp;
    const auto fifo = temp["fifo.xml"];
    ASSERT_TRUE (TestSupport::makeFifo (fifo));
    juce::String whyNot;

    // The FIFO is refused by its type rather than opened and waited on. The message is a reason
    // prefix followed by the path.
    EXPECT_EQ (XmlReader::parse (fifo, &whyNot), nullptr);
    EXPECT_EQ (whyNot, "Not a regular file: " + fifo.getFullPathName());

    // whyNot is reused here, so the second call must overwrite it with the not-found message.
    EXPECT_EQ (XmlReader::parse (temp["missing.xml"], &whyNot), nullptr);
    EXPECT_EQ (whyNot, "File not found: " + temp["missing.xml"].getFullPathName());
}
