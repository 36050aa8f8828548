// The reader builds the tree that juce::XmlDocument builds, for everything that JUCE's
// writer writes and for the usual hand-written forms.
#include "XmlReader.h"
#include "XmlTreeText.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
    // The reference tree comes from juce::XmlDocument, and the text must parse there. Both trees
    // are compared through describeTree, so any difference in a character, in attribute order or
    // in text nodes shows up.
    void expectSameTreeAsJuce (const juce::String& text)
    {
        auto expected = juce::XmlDocument (text).getDocumentElement();
        ASSERT_NE (expected, nullptr) << text;
        EXPECT_EQ (describeTree (XmlReader::parse (text).get()), describeTree (expected.get())) << text;
    }

    /** The ways JUCE writes a document: the impulse headers' form, its defaults, and the rest.
        (JUCE's single-line form crashes on an element that follows a text, so it is
        tried on trees without text only.) */
    std::vector<juce::XmlElement::TextFormat> writerFormats()
    {
        juce::XmlElement::TextFormat header;
        header.customEncoding = "UTF-8";
        header.lineWrapLength = 60;

        juce::XmlElement::TextFormat lineFeeds;
        lineFeeds.newLineChars = "\n";

        // Four formats: the header form with UTF-8 declared and lines wrapped at 60, JUCE's
        // defaults, the header form without its declaration, and the defaults with a bare line
        // feed as the newline.
        return { header, {}, header.withoutHeader(), lineFeeds };
    }

    void expectSameTreeAsJuceInEveryFormat (const juce::XmlElement& tree)
    {
        for (auto& format : writerFormats())
            expectSameTreeAsJuce (tree.toString (format));
    }

    // Builds a string one code point at a time, for characters that have no readable literal.
    juce::String characters (std::initializer_list<juce::juce_wchar> codes)
    {
        juce::String text;

        for (auto c : codes)
            text += c;

        return text;
    }

    /** Every character that JUCE's writer escapes or writes as a reference. */
    juce::String awkwardText()
    {
        // Mixes markup characters and each line-break form with control characters and code points
        // needing one to four UTF-8 bytes. The second group puts digits and ';' right after high
        // code points, so a character written as a reference is followed by text that looks like
        // more of it.
        return "& < > \" ' \t tab \n lf \r cr \r\n crlf "
             + characters ({ 0xe4, 0x20ac, 0x1f600, 1, 8, 0x0b, 0x0c, 0x1f, 0xfffe, 0xffff, 0xd800, 0xdfff, 0x10fffd })
             + characters ({ 0x10fffd, '1', '2', ';', 0x10fffd, ';', 0x10ffff });
    }
}

TEST (XmlReader, ReadsAnImpulseHeaderAsJuceDoes)
{
    // A header shaped like the impulse file's: root attributes, a sample pool with one data
    // element per channel, and presets whose data is itself XML text.
    juce::XmlElement header ("VyrImpulseFile");
    header.setAttribute ("version", "2.1");
    header.setAttribute ("samplerate", "48000");
    // The path holds a quote, an ampersand and angle brackets, all of which must be escaped inside
    // an attribute.
    header.setAttribute ("filename", "/Users/someone/Music/Hall \"B\" & <C>.vyr");

    auto* pool = header.createNewChildElement ("IRSamplePool");
    pool->setAttribute ("number", 2);

    for (int channel = 0; channel < 2; ++channel)
    {
        auto* data = pool->createNewChildElement ("AudioSampleData");
        data->setAttribute ("channel", channel);
        data->setAttribute ("NumSamples", 288000);
        data->setAttribute ("Description", "-");
        data->setAttribute ("OriginalFile", "/tmp/ä €/in.wav");
    }

    auto* presets = header.createNewChildElement ("presets");

    for (auto name : { juce::String ("Hall"), juce::String ("Größe"), awkwardText() })
    {
        auto* preset = presets->createNewChildElement ("Preset");
        preset->setAttribute ("preset_name", name);
        // preset_data holds markup as an attribute value, so the name is escaped once more on
        // writing and must read back as the same text.
        preset->setAttribute ("preset_data", "<state gain=\"0.5\">" + name + "</state>");
    }

    expectSameTreeAsJuceInEveryFormat (header);
    expectSameTreeAsJuce (header.toString (juce::XmlElement::TextFormat().singleLine()));
}

TEST (XmlReader, ReadsTextNodesAsJuceDoes)
{
    juce::XmlElement root ("root");
    root.addTextElement ("plain");
    root.createNewChildElement ("child")->addTextElement ("  padded both sides  ");
    // Two text nodes in a row test how a run of text is split into nodes on reading.
    root.addTextElement ("merged with");
    root.addTextElement (" the text before");
    root.createNewChildElement ("empty");
    root.addTextElement (" \t\r\n ");   // white space only: dropped on reading
    // All three line-break forms in one text, so any rewriting of CR and CRLF must match JUCE's.
    root.createNewChildElement ("lines")->addTextElement ("one\r\ntwo\rthree\nfour");
    root.createNewChildElement ("awkward")->addTextElement (awkwardText());
    root.createNewChildElement ("controls")->addTextElement (characters ({ 1 }));
    root.createNewChildElement ("verticalTab")->addTextElement (characters ({ 0x0b }));

    expectSameTreeAsJuceInEveryFormat (root);
}

TEST (XmlReader, ReadsDeepAndWideTreesAsJuceDoes)
{
    juce::XmlElement deep ("level");
    auto* innermost = &deep;

    // The root plus maxDepth - 1 children gives exactly maxDepth levels, the deepest nesting the
    // reader accepts.
    for (int depth = 1; depth < XmlReader::maxDepth; ++depth)
        innermost = innermost->createNewChildElement ("level");

    innermost->addTextElement ("bottom");
    expectSameTreeAsJuce (deep.toString());

    juce::XmlElement wide ("presets");

    // 10000 siblings under one root, with distinct attribute values, test width rather than depth.
    for (int i = 0; i < 10000; ++i)
    {
        auto* preset = wide.createNewChildElement ("Preset");
        preset->setAttribute ("preset_name", "Preset " + juce::String (i));
        preset->setAttribute ("preset_data", juce::String (i * 7));
    }

    expectSameTreeAsJuce (wide.toString());
}

TEST (XmlReader, ReadsRandomTreesAsJuceDoes)
{
    // A fresh seed each run. The trace prints it with any failure, so the failing trees can be
    // rebuilt.
    const auto seed = std::random_device{}();
    SCOPED_TRACE ("seed " + std::to_string (seed));
    std::mt19937 random (seed);

    // Characters that need escaping, line breaks, controls, a noncharacter, a surrogate half, and
    // code points of several UTF-8 lengths.
    const juce::juce_wchar pool[] = { 'a', 'Z', '0', ' ', '&', '<', '>', '"', '\'', ';', '#', '\t', '\n', '\r',
                                      0xe4, 0x20ac, 0x1f600, 1, 0x1f, 0xfffe, 0xd800, 0x10fffd };
    // Names with a hyphen, dot, underscore or colon alongside plain ones. Since names repeat,
    // setAttribute may overwrite an attribute already set.
    const char* names[] = { "a", "b", "Preset", "x-y", "n.s", "_u", "ns:tag" };

    // Gives an index from 0 to size - 1.
    auto pick = [&random] (int size)   { return (int) (random() % (unsigned) size); };

    auto randomText = [&]
    {
        juce::String text;

        // 0 to 11 characters, so an empty text can be drawn.
        for (int n = pick (12); --n >= 0;)
            text += pool[pick ((int) std::size (pool))];

        return text;
    };

    // Recursive, hence std::function. It adds 0 to 3 attributes, then, while depth remains, 0 to 4
    // children. Each child is a text one time in three, and otherwise a subtree one level
    // shallower.
    std::function<void (juce::XmlElement&, int)> fill = [&] (juce::XmlElement& element, int depth)
    {
        for (int n = pick (4); --n >= 0;)
            element.setAttribute (names[pick ((int) std::size (names))], randomText());

        for (int n = depth > 0 ? pick (5) : 0; --n >= 0;)
        {
            if (pick (3) == 0)
                element.addTextElement (randomText());
            else
                fill (*element.createNewChildElement (names[pick ((int) std::size (names))]), depth - 1);
        }
    };

    const auto formats = writerFormats();

    for (int i = 0; i < 300; ++i)
    {
        juce::XmlElement tree ("root");
        // Depth 4 at the root allows at most five levels of elements, since elements at depth 0
        // get no children.
        fill (tree, 4);
        // One writer format is drawn per tree. The single-line form is not among them because
        // these trees hold text.
        expectSameTreeAsJuce (tree.toString (formats[(size_t) pick ((int) formats.size())]));
    }
}

TEST (XmlReader, ReadsHandWrittenFormsAsJuceDoes)
{
    // Forms written by hand rather than by JUCE's writer: other quotes and encodings in the
    // declaration, comments and instructions around and inside the root, references, CDATA
    // sections, empty document types, and content after the root.
    const char* documents[] = {
        "<r/>",
        "  \r\n <?xml version=\"1.0\"?><r/>",
        "<?xml version='1.0' encoding='ISO-8859-1'?><r a='single' b = \"spaced\"/>",
        "<!-- before --><?pi before?><r><!-- between --><c/></r><!-- after -->",
        "<r>text <!-- inside --> goes on</r>",
        "<r> <!-- only white space around --> </r>",
        "<r>&#65;&#x42;&#x10FFFF;&lt;&gt;&amp;&quot;&apos;</r>",
        "<r a=\"&#9;&#10;&#13;\"/>",
        "<r><![CDATA[ <not> &an; element ]]><![CDATA[]]>after</r>",
        "<r><![CDATA[&#1; \xf4\x8f\xbf\xbd;]]>&#1;</r>",
        "<r><!-- <![CDATA[ -->&#1;</r>",
        "<?pi <![CDATA[ ?><r>&#2;</r>",
        "<!DOCTYPE r><r/>",
        "<!DOCTYPE r []><r/>",
        "<r/>trailing text that JUCE does not read",
        "<r/><second/>",
        "<ns:r xmlns:ns=\"urn:x\" ns:a=\"1\"/>",
    };

    // fromUTF8 turns the raw UTF-8 bytes in some documents into the characters they encode.
    for (auto* document : documents)
        expectSameTreeAsJuce (juce::String::fromUTF8 (document));
}

TEST (XmlReader, ReadsATextInPiecesAsItReadsItWhole)
{
    // Every token that the reader rewrites or that opens a section, cut at every place.
    const char* documents[] = {
        " \n \r\n<?xml version=\"1.0\"?>\n<r a=\"&#1;&#x1F;x&#1114109;\xf4\x8f\xbf\xbd\">&#55296;&#65;\xf4\x8f\xbf\xbd;&#x10FFFD;</r>",
        "<r><!-- &#1; \xf4\x8f\xbf\xbd --><![CDATA[&#2; ]] ]> \xf4\x8f\xbf\xbd]]>&#3;<?pi &#4; ? >?>&#5;</r>",
        "<r>&#00000000000000065;&#65&#;&#x;&#1114112;&amp;#1;</r>",
        "<!--unclosed &#1;",
        "<r>&#1;</x>",
        "\n\n<!DOCTYPE r [<!ENTITY e \"x\">]><r/>",
        "  ",
    };

    // Damaged and refused documents are included, so the reason must match as well as the tree.
    for (auto* document : documents)
    {
        const std::string text (document);
        juce::String wholeWhyNot;
        // The parse of the whole text is the reference for every piece size and both ways of
        // marking the end.
        const auto whole = describeTree (XmlReader::parse (text.data(), text.size(), &wholeWhyNot).get());

        // Sizes 1 to 5 cut inside UTF-8 sequences and short tokens, while the larger sizes move
        // the cuts to other offsets within longer tokens.
        for (size_t pieceBytes : { 1, 2, 3, 4, 5, 9, 16, 17, 33 })
        {
            // The end told with the last piece, or by an empty piece after it.
            for (bool markLast : { true, false })
            {
                size_t offset = 0;
                juce::String whyNot;
                // Hands out the next slice, and empty slices once the text is used up, since
                // substr at the end is empty. With markLast false no piece is ever flagged, so
                // only an empty piece tells the end.
                auto tree = XmlReader::parsePieces ([&]
                                                    {
                                                        auto piece = std::string_view (text).substr (offset, pieceBytes);
                                                        offset += piece.size();
                                                        return XmlReader::Piece { piece, markLast && offset == text.size() };
                                                    }, &whyNot);

                EXPECT_EQ (describeTree (tree.get()), whole) << document << " in pieces of " << pieceBytes;
                EXPECT_EQ (whyNot, wholeWhyNot) << document << " in pieces of " << pieceBytes;
            }
        }
    }
}
