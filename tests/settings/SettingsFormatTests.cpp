/*
 * Tests the reader and writer of settings bytes in three forms: a binary form tagged "PROP" with a
 * count and NUL-terminated key and value strings, a gzip form tagged "CPRP", and an XML form.
 * Helpers build the raw bytes. keysOf flattens what SettingsFormat::read returns into a map.
 * keysJuceReads writes the same bytes to a temporary file and loads them with
 * juce::PropertiesFile, so the two readers can be compared case by case. The remaining tests check
 * write's output byte for byte, inputs meant to exhaust a reader, and stored fuzz inputs.
 */
#include "SettingsFormat.h"
#include "TestSupport.h"

#include <juce_data_structures/juce_data_structures.h>

#include <limits>
#include <map>

using namespace TestSupport;

namespace
{
    using Keys = std::map<std::string, std::string>;

    // The block is built from size(), not from a terminator, so embedded NULs such as those in the
    // binary form are kept.
    juce::MemoryBlock bytes (const std::string& text)   { return { text.data(), text.size() }; }

    // Builds "PROP", then the four raw bytes of count in this machine's order, then each string
    // followed by a NUL. With terminateTheLast false the final NUL is dropped: binary (1, { "A",
    // "x" }) is 12 bytes, or 11 without it.
    std::string binary (int count, std::initializer_list<std::string> strings, bool terminateTheLast = true)
    {
        std::string result ("PROP");
        result.append (reinterpret_cast<const char*> (&count), 4);      // little-endian on this machine

        for (auto& text : strings)
            result.append (text).push_back ('\0');

        if (! terminateTheLast && ! result.empty())
            result.pop_back();

        return result;
    }

    // Swaps the body's first four bytes, taken to be its tag, for "CPRP" and gzips the rest at
    // level 9. The body must therefore be at least four bytes long.
    std::string compressed (const std::string& body)
    {
        juce::MemoryOutputStream out;
        out.write ("CPRP", 4);
        {
            // The inner scope matters: the compressor finishes and flushes its stream into out
            // only when destroyed, which must happen before out's data is copied below.
            juce::GZIPCompressorOutputStream zipped (out, 9);
            zipped.write (body.data() + 4, body.size() - 4);
        }
        return { static_cast<const char*> (out.getData()), out.getDataSize() };
    }

    // An empty optional and a form with no keys both give an empty map, so tests that must tell
    // them apart check has_value() themselves.
    Keys keysOf (const std::optional<SettingsEntries>& read)
    {
        if (! read.has_value())
            return {};

        const auto& entries = *read;
        Keys keys;
        entries.forEach ([&keys] (const SettingsEntries::Entry& entry) { keys[entry.key.toStdString()] = entry.value.toStdString(); });
        return keys;
    }

    /** What JUCE's own settings class reads from the same bytes. */
    Keys keysJuceReads (const std::string& content)
    {
        // The folder and the file inside it are removed when this function returns, after JUCE has
        // already loaded the file.
        TempFolder folder;
        const auto file = folder["VYR.settings"];
        file.replaceWithData (content.data(), content.size());

        juce::PropertiesFile::Options options;
        // Folding case makes JUCE merge "Key" and "KEY" the way the reader under test must.
        // doNotSave keeps the PropertiesFile from writing back to the file when it is destroyed.
        options.ignoreCaseOfKeyNames = true;
        options.doNotSave = true;
        juce::PropertiesFile settings (file, options);

        Keys keys;
        const auto& all = settings.getAllProperties();

        for (int i = 0; i < all.size(); ++i)
            keys[all.getAllKeys()[i].toStdString()] = all.getAllValues()[i].toStdString();

        return keys;
    }
}

// Every form that JUCE stores reads as JUCE reads it, its quirks included.
TEST (SettingsFormatTest, GivenAnyFormJuceStores_ThenTheKeysAreThoseJuceReads)
{
    // Each case pairs a name with raw bytes. "count cut short" is "PROP" followed by only two of
    // the four count bytes, six bytes in all.
    const std::pair<const char*, std::string> cases[] = {
        { "plain",                         binary (2, { "A", "1", "B", "2" }) },
        { "count above the entries",       binary (9, { "A", "1" }) },
        { "count below the entries",       binary (1, { "A", "1", "B", "2" }) },
        { "negative count",                binary (-3, { "A", "1" }) },
        { "huge count",                    binary (0x7fffffff, { "A", "1" }) },
        { "empty key skipped",             binary (2, { "", "lost", "B", "2" }) },
        { "same key in two cases",         binary (2, { "Key", "first", "KEY", "second" }) },
        { "last value unterminated",       binary (1, { "A", "open end" }, false) },
        { "count cut short",               std::string ("PROP\x01\x00", 6) },
        { "compressed",                    compressed (binary (2, { "A", "1", "B", "2" })) },
        { "XML values",                    "<?xml version=\"1.0\"?>\n<PROPERTIES><VALUE name=\"A\" val=\"1\"/>"
                                           "<VALUE name=\"\" val=\"lost\"/><VALUE name=\"B\"><INNER x=\"y\"/></VALUE></PROPERTIES>" },
        { "XML of another root",           "<OTHER><VALUE name=\"A\" val=\"1\"/></OTHER>" },
        { "XML value of text and elements", "<PROPERTIES><VALUE name=\"A\"><a><c><d/></c>text<b x=\"1\"/>more</a></VALUE></PROPERTIES>" },
        { "neither form",                  "just text" },
    };

    for (auto& [name, content] : cases)
    {
        // Puts the case name into any failure reported inside this loop iteration.
        SCOPED_TRACE (name);
        EXPECT_EQ (keysOf (SettingsFormat::read (bytes (content))), keysJuceReads (content));
    }
}

// Three entries are read, but "Key" and "KEY" fold into one. Write then emits a count of 2: "Key"
// stays first with its first spelling and takes the value "second", followed by "Other".
TEST (SettingsFormatTest, GivenKeysInTwoCases_ThenTheFirstSpellingKeepsItsPlaceAndTakesTheLastValue)
{
    const auto entries = SettingsFormat::read (bytes (binary (3, { "Key", "first", "Other", "x", "KEY", "second" })));

    ASSERT_TRUE (entries.has_value());
    EXPECT_EQ (SettingsFormat::write (*entries), bytes (binary (2, { "Key", "second", "Other", "x" })));
}

// Files made to exhaust a reader, or that this reader cannot tell from JUCE's forms, are
// not taken for settings, and reading them takes no more than their size.
TEST (SettingsFormatTest, GivenHostileBytes_ThenTheyAreReadAsNoFormOrAsNoKeysWithoutHarm)
{
    // Builds 200,000 open <a> tags, then the same number of closing tags, all inside one
    // PROPERTIES element.
    const std::string deepNesting = "<PROPERTIES>" + juce::String::repeatedString ("<a>", 200000).toStdString()
                                  + juce::String::repeatedString ("</a>", 200000).toStdString() + "</PROPERTIES>";
    // Entity b expands to eight copies of a, and the value uses b eight times, so the value grows
    // to 8 × 8 × 10 = 640 characters.
    const std::string entities = "<!DOCTYPE PROPERTIES [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                                 "<PROPERTIES><VALUE name=\"A\" val=\"&b;&b;&b;&b;&b;&b;&b;&b;\"/></PROPERTIES>";

    // The first six cases must be read as no form at all. The last three are forms that hold no
    // keys: a count of INT_MIN, a key with no value after it, and empty input.
    const struct { const char* name; std::string content; bool isAForm; } cases[] = {
        { "200,000 nested elements",       deepNesting,                                                    false },
        { "entities that grow",            entities,                                                       false },
        { "unpacks beyond the limit",      compressed ("PROP" + std::string (SettingsFormat::maxSize + 16, '\0')), false },
        { "a byte-order mark alone",       "\xef\xbb\xbf",                                              false },
        { "an XML value JUCE crashes on",  "<PROPERTIES><VALUE name=\"A\"><a>text<b><c/></b></a></VALUE></PROPERTIES>", false },
        { "a byte-order mark and text",    "\xef\xbb\xbftext",                                          false },
        { "count of INT_MIN",              binary (std::numeric_limits<int>::min(), { "A", "1" }),         true },
        { "empty string at the end",       std::string ("PROP\x05\x00\x00\x00A\x00", 10),              true },
        { "no bytes",                      "",                                                             true },
    };

    for (auto& [name, content, isAForm] : cases)
    {
        SCOPED_TRACE (name);
        const auto read = SettingsFormat::read (bytes (content));
        // has_value() is what separates "not a form" from "a form with no keys", since keysOf
        // gives an empty map for both.
        EXPECT_EQ (read.has_value(), isAForm);
        EXPECT_EQ (keysOf (read), Keys());
    }
}

// Bytes that are not valid UTF-8 go out as they came in, each string with its terminator,
// and two keys that differ only in such bytes stay two keys.
TEST (SettingsFormatTest, GivenKeysAndValuesThatAreNotValidUtf8_ThenTheirBytesAreWrittenBackExactly)
{
    // Five pairs whose keys and values contain bytes that are not valid UTF-8. Some key pairs
    // differ only in those bytes.
    const auto file = binary (5, { "DEFAULT_IMPULSE_PATH", "/x/y\x80",
                                   "k\x80" "a", "overlong \xc0\x80 zero",
                                   "k\x80" "b", "surrogate \xed\xa0\x80",
                                   "K\xc3\xa9", "cut \xe2\x82",
                                   "Installed_Location_N_0", "\xf4\x90\x80\x80 beyond" });

    auto entries = SettingsFormat::read (bytes (file));
    ASSERT_TRUE (entries.has_value());
    EXPECT_EQ (entries->size(), 5);
    // With nothing changed, write reproduces the input byte for byte.
    EXPECT_EQ (SettingsFormat::write (*entries), bytes (file));

    // A lower-case spelling updates the existing "Installed_Location_N_0" entry in place, and that
    // entry keeps its stored spelling. "touch" is new, so it is appended and the count becomes 6,
    // as the expected bytes below show.
    entries->set ("installed_location_n_0", "/new");
    entries->set ("touch", "12345");

    EXPECT_EQ (SettingsFormat::write (*entries),
               bytes (binary (6, { "DEFAULT_IMPULSE_PATH", "/x/y\x80",
                                   "k\x80" "a", "overlong \xc0\x80 zero",
                                   "k\x80" "b", "surrogate \xed\xa0\x80",
                                   "K\xc3\xa9", "cut \xe2\x82",
                                   "Installed_Location_N_0", "/new",
                                   "touch", "12345" })));
}

TEST (SettingsFormatTest, GivenAProcessingInstructionInAValue_ThenTheTextAroundItIsTheValue)
{
    // JUCE's own parser never returns from this one.
    const auto entries = SettingsFormat::read (bytes ("<PROPERTIES><VALUE name=\"a\"><?x ?>text</VALUE></PROPERTIES>"));

    // The processing instruction adds nothing, so the text after it is the whole value.
    EXPECT_EQ (keysOf (entries), (Keys { { "a", "text" } }));
}

// Every input that once made the settings fuzz target fail reads without harm, and what it
// reads is written and read again unchanged.
TEST (SettingsFormatTest, GivenEveryKeptFuzzInput_ThenItReadsWithoutHarmAndRoundTrips)
{
    // Lists only the files directly inside the folder, without descending into subfolders.
    const auto inputs = juce::File (VYR_SETTINGS_FUZZ_CRASHERS_DIR).findChildFiles (juce::File::findFiles, false);
    // An empty list fails the test, so a wrong or empty folder cannot pass unnoticed.
    ASSERT_FALSE (inputs.isEmpty());

    for (auto& input : inputs)
    {
        SCOPED_TRACE (input.getFileName());
        juce::MemoryBlock content;
        ASSERT_TRUE (input.loadFileAsData (content));

        // Inputs read as no form are only required not to crash; only forms go on to the round
        // trip.
        if (const auto entries = SettingsFormat::read (content))
        {
            // The first write is not compared with the input, which may be compressed, XML or hold
            // duplicate keys. Instead, a second read and write must give the same bytes as the
            // first write.
            const auto written = SettingsFormat::write (*entries);
            const auto readAgain = SettingsFormat::read (written);
            ASSERT_TRUE (readAgain.has_value());
            EXPECT_EQ (SettingsFormat::write (*readAgain), written);
        }
    }
}
