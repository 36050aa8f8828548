// Writes the fuzz targets' seeds with the library's own writer: small files of both
// header forms (coded in "cfh_data", or the outer document itself) and both bodies
// (records, or the bare items of version 2.0), and the header texts they carry.
// Usage: fuzz_seed_writer <folder for files> <folder for header texts>
#include "VYR_ImpulseFile.h"
#include "VYR_ImpulseFormat.h"
#include "VYR_ImpulseHeaderCoding.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace
{
    // Three samples per channel, matching the numSamples of 3 set in savedFile and the count that
    // compatibilityBody writes.
    float samples[2][3] = { { 0.5f, -0.25f, 1.0f }, { 0.0f, 1.0e-3f, -1.0f } };

    /** A saved file with two channels, a picture and two presets. */
    juce::MemoryBlock savedFile (const juce::File& folder, bool crypted)
    {
        VYR_ImpulseFile impulse;
        auto& header = impulse.getHeader();
        header.setAttribute (ImpulseFormat::Attribute::sampleRate, 48000);

        // The plain and crypted seeds differ only by this attribute.
        if (crypted)
            header.setAttribute (ImpulseFormat::Attribute::crypted, "true");

        auto* pool = header.createNewChildElement (ImpulseFormat::Tag::samplePool);
        pool->setAttribute (ImpulseFormat::Attribute::number, 2);

        for (int channel = 0; channel < 2; ++channel)
        {
            auto* data = pool->createNewChildElement (ImpulseFormat::Tag::sampleData);
            data->setAttribute (ImpulseFormat::Attribute::channel, channel);
            data->setAttribute (ImpulseFormat::Attribute::numSamples, 3);
            impulse.attachChannelData (channel, samples[channel], 3);
        }

        impulse.setPicture ("picture");
        impulse.setPreset ("Hall", "<state gain=\"0.5\"/>");
        // The second preset's name needs escaping and holds non-ASCII bytes, and its data holds a
        // control character plus tab, CR and LF.
        impulse.setPreset (juce::CharPointer_UTF8 ("Gr\xc3\xb6\xc3\x9f" "e & <Raum>"), juce::String::charToString (1) + "\t\r\n");

        // The file is saved under a temporary name in the output folder, read back, and deleted,
        // so only its bytes remain.
        auto file = folder.getChildFile ("saved.tmp");
        impulse.save (file.getFullPathName());

        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        file.deleteFile();
        return bytes;
    }

    /** The body that follows the outer header string. */
    juce::MemoryBlock bodyOf (const juce::MemoryBlock& file)
    {
        // The saved file starts with a zero-terminated header string. strlen + 1 steps past that
        // terminator, and everything after it is the body.
        auto* data = static_cast<const char*> (file.getData());
        auto headerEnd = std::strlen (data) + 1;
        return { data + headerEnd, file.getSize() - headerEnd };
    }

    juce::String innerHeaderOf (const juce::MemoryBlock& file)
    {
        // readImpulseHeaderXml's result is used directly, so this relies on the file just saved
        // having a readable header.
        juce::MemoryInputStream stream (file, false);
        return createHeaderDocumentText (*readImpulseHeaderXml (stream));
    }

    juce::String codedOuterHeader (const juce::String& innerText)
    {
        // The coded form: an outer root holding only the version and the inner header text, coded
        // into cfh_data.
        juce::XmlElement outer (ImpulseFormat::rootTag);
        outer.setAttribute (ImpulseFormat::Attribute::version, ImpulseFormat::currentVersion);
        outer.setAttribute (ImpulseFormat::Attribute::cfhData, encodeCfhData (innerText));
        return createHeaderDocumentText (outer);
    }

    // The version 2.0 body: for each channel, the type, the channel number and the count, each as
    // a zero-terminated string, followed by the raw floats.
    juce::MemoryBlock compatibilityBody()
    {
        juce::MemoryOutputStream body;

        for (int channel = 0; channel < 2; ++channel)
        {
            body.writeString (ImpulseFormat::audioDataType);
            body.writeString (juce::String (channel));
            body.writeString ("3");

            for (auto sample : samples[channel])
                body.writeFloat (sample);
        }

        return body.getMemoryBlock();
    }

    /** The bytes with the first `from` overwritten by `to`, a text of the same length. */
    juce::MemoryBlock overwritten (juce::MemoryBlock bytes, const char* from, const char* to)
    {
        auto* start = static_cast<char*> (bytes.getData());
        auto* end = start + bytes.getSize();
        auto length = std::strlen (from);
        // Only the first match is overwritten, with `from`'s length copied from `to`. With no
        // match, the bytes come back unchanged.
        auto* found = std::search (start, end, from, from + length);

        if (found != end)
            std::memcpy (found, to, length);

        return bytes;
    }

    void write (const juce::File& folder, const char* name, const juce::String& header, const juce::MemoryBlock& body)
    {
        juce::MemoryOutputStream bytes;
        // The header goes first as a zero-terminated string, which is the split that bodyOf relies
        // on.
        bytes.writeString (header);
        bytes << body;
        folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getDataSize());
    }

    void writeText (const juce::File& folder, const char* name, const juce::String& text)
    {
        // Written as plain UTF-8 with no byte order mark and no line-ending conversion.
        folder.getChildFile (name).replaceWithText (text, false, false, nullptr);
    }
}

int main (int argc, char** argv)
{
    // Wrong usage exits with 2.
    if (argc != 3)
    {
        std::cerr << "usage: fuzz_seed_writer <folder for files> <folder for header texts>\n";
        return 2;
    }

    // Relative paths resolve against the working directory; absolute ones are used as given.
    const juce::File files (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File headers (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    files.createDirectory();
    headers.createDirectory();

    auto plain = savedFile (files, false);
    auto crypted = savedFile (files, true);
    // The inner header text of the plain save is the base from which the other header seeds are
    // varied.
    auto innerText = innerHeaderOf (plain);
    // Only the version attribute changes. If the text lacks that exact attribute, replace leaves
    // it unchanged.
    auto legacyText = innerText.replace ("version=\"2.1\"", "version=\"2.0\"");
    // Adds a document type that declares an entity, and puts a reference to that entity at the
    // start of every preset_data value.
    auto dtdText = innerText.replace ("<VyrImpulseFile", "<!DOCTYPE VyrImpulseFile [<!ENTITY p \"Preset\">]>\r\n<VyrImpulseFile")
                            .replace ("preset_data=\"", "preset_data=\"&p;");

    files.getChildFile ("block-coded-plain.vyr").replaceWithData (plain.getData(), plain.getSize());
    files.getChildFile ("block-coded-crypted.vyr").replaceWithData (crypted.getData(), crypted.getSize());
    write (files, "block-outer-header.vyr", innerText, bodyOf (plain));
    // Both compatibility seeds carry the same 2.0 body; one has its header coded inside an outer
    // header, the other has it directly.
    write (files, "compat-coded.vyr", codedOuterHeader (legacyText), compatibilityBody());
    write (files, "compat-outer-header.vyr", legacyText, compatibilityBody());
    write (files, "dtd-header.vyr", dtdText, bodyOf (plain));

    // Texts that are not well-formed UTF-8 (an overlong 0 in the picture), and a
    // version 2.0 body of zeros, where every byte is an empty string.
    write (files, "overlong-picture.vyr", innerText, overwritten (bodyOf (plain), "picture", "pi\xc0\x80ure"));
    write (files, "compat-zeros.vyr", legacyText, juce::MemoryBlock (4096, true));

    writeText (headers, "inner.xml", innerText);
    // The header's UTF-8 bytes, with the first "Hall" overwritten by a text of the same length
    // that holds an overlong pair.
    auto overlongHeader = overwritten ({ innerText.toRawUTF8(), innerText.getNumBytesAsUTF8() }, "Hall", "H\xc0\x80l");
    headers.getChildFile ("overlong.xml").replaceWithData (overlongHeader.getData(), overlongHeader.getSize());
    writeText (headers, "outer.xml", codedOuterHeader (innerText));
    writeText (headers, "dtd.xml", dtdText);
    // A small header covering each kind of markup: a declaration, a comment, character and entity
    // references, an instruction, text, CDATA, an empty element, and a numeric reference.
    writeText (headers, "markup.xml", "<?xml version=\"1.0\"?><!-- c --><r a='&#1;&#x41;&amp;'><?p x?>t<![CDATA[<&>]]>"
                                      "<e/>&#55296;&lt;</r>");
    return 0;
}
