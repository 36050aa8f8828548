#pragma once

#include "SettingsEntries.h"

#include <optional>

/**
    The forms in which juce::PropertiesFile stores its keys, read without JUCE's own
    loader: its XML parser crashes on deep nesting and never returns from some
    processing instructions, so the XML form goes through the program's hardened reader.
*/
namespace SettingsFormat
{
    /** The XML form, and the compressed form once unpacked, are not read beyond this many
        bytes; the binary form is read at any size. */
    constexpr size_t maxSize = 64 << 20;

    /**
        The keys held by a settings file's bytes: the binary form ("PROP"), the compressed
        binary form ("CPRP") or the XML form (a "PROPERTIES" element of "VALUE" elements),
        read as juce::PropertiesFile reads them. No bytes at all hold no keys.

        Nothing when the bytes are in none of these forms as far as this reader can tell:
        neither binary mark and no "PROPERTIES" document that the hardened reader accepts,
        or more than maxSize bytes of XML or of unpacked body, or XML with a value that
        JUCE's loader crashes on. Such bytes may still hold keys that JUCE reads.

        Keys and values keep their bytes exactly, valid UTF-8 or not.
    */
    std::optional<SettingsEntries> read (const juce::MemoryBlock& bytes);

    /** The binary form, byte for byte as juce::PropertiesFile::storeAsBinary writes it:
        "PROP", the number of entries, then each key and its value as 0-terminated UTF-8.
        A key or value that came in with other bytes is written with those bytes again. */
    juce::MemoryBlock write (const SettingsEntries& entries);
}
