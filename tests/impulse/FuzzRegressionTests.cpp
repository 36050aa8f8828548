#include "ImpulseTestSupport.h"
#include "VYR_ImpulseHeaderCoding.h"

using namespace ImpulseTestSupport;

namespace
{
    juce::Array<juce::File> filesIn (std::initializer_list<const char*> folders)
    {
        juce::Array<juce::File> files;

        for (auto* folder : folders)
            files.addArray (juce::File (folder).findChildFiles (juce::File::findFiles, false));

        return files;
    }

    std::unique_ptr<juce::XmlElement> readHeaderString (const Bytes& bytes)
    {
        juce::MemoryInputStream stream (bytes.data, false);
        return readImpulseHeaderXml (stream);
    }
}

// Every input that once crashed or hung the fuzzer, and the fuzzer's seeds, must
// load (or fail to load) quietly, leaving the object usable.
TEST (FuzzRegression, EveryKeptInputLoadsWithoutHarm)
{
    auto inputs = filesIn ({ VYR_FUZZ_CRASHERS_DIR, VYR_FUZZ_SEEDS_DIR });
    ASSERT_FALSE (inputs.isEmpty());

    TempFolder temp;
    VYR_ImpulseFile impulse;

    for (auto& input : inputs)
    {
        SCOPED_TRACE (input.getFileName());
        auto copy = temp["input.vyr"];
        ASSERT_TRUE (input.copyFileTo (copy));

        impulse.load (copy.getFullPathName());
        impulse.setPreset ("after", "load");
        EXPECT_EQ (impulse.getPresetData ("after"), "load");
    }

    // Files as the writer writes them, in both header forms and with both bodies.
    for (auto* seed : { "block-plain.vyr", "block-crypted.vyr", "legacy.vyr", "block-coded-plain.vyr", "block-coded-crypted.vyr",
                        "block-outer-header.vyr", "compat-coded.vyr", "compat-outer-header.vyr", "overlong-picture.vyr" })
    {
        SCOPED_TRACE (seed);
        EXPECT_TRUE (impulse.load (juce::File (VYR_FUZZ_SEEDS_DIR).getChildFile (seed).getFullPathName())) << impulse.getLog();
    }

    // Its overlong 0 reads as the two bytes it is, each a character.
    EXPECT_EQ (impulse.getPicture(), "pi" + juce::String::charToString (0xc0) + juce::String::charToString (0x80) + "ure");
}

// Every header text that once crashed or hung the header fuzzer, and its seeds, read
// quietly both as the outer document and coded in "cfh_data".
TEST (FuzzRegression, EveryKeptHeaderTextReadsWithoutHarmInBothForms)
{
    auto inputs = filesIn ({ VYR_HEADER_FUZZ_CRASHERS_DIR, VYR_HEADER_FUZZ_SEEDS_DIR });
    ASSERT_FALSE (inputs.isEmpty());

    for (auto& input : inputs)
    {
        SCOPED_TRACE (input.getFileName());
        juce::MemoryBlock text;
        ASSERT_TRUE (input.loadFileAsData (text));

        Bytes outer;
        outer.raw (text).data.append ("", 1);
        readHeaderString (outer);
        readHeaderString (Bytes().string (documentText ("<VyrImpulseFile version=\"2.1\" cfh_data=\"" + cfhValueFor (text) + "\"/>")));
    }

    auto inner = readHeaderString (Bytes().string (juce::File (VYR_HEADER_FUZZ_SEEDS_DIR).getChildFile ("inner.xml").loadFileAsString()));
    ASSERT_NE (inner, nullptr);
    EXPECT_EQ (inner->getChildByName ("presets")->getNumChildElements(), 2);

    Bytes overlong;
    overlong.raw (TestSupport::readFile (juce::File (VYR_HEADER_FUZZ_SEEDS_DIR).getChildFile ("overlong.xml"))).data.append ("", 1);
    auto header = readHeaderString (overlong);
    ASSERT_NE (header, nullptr);
    EXPECT_TRUE (header->getChildByName ("presets")->getChildByAttribute ("preset_name", "H" + juce::String::charToString (0xc0)
                                                                            + juce::String::charToString (0x80) + "l") != nullptr);
}
