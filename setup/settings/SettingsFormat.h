#pragma once

#include "SettingsEntries.h"

/**
    The forms in which juce::PropertiesFile stores its keys, read without JUCE's own
    loader: its XML parser crashes on deep nesting and never returns from some
    processing instructions, so the XML form goes through the program's hardened reader.
*/
namespace SettingsFormat
{
    /** No form is read beyond this many bytes (a compressed file counts unpacked). */
    constexpr size_t maxSize = 64 << 20;

    /**
        The keys held by a settings file's bytes: the binary form ("PROP"), the compressed
        binary form ("CPRP") or the XML form (a "PROPERTIES" element of "VALUE" elements),
        read as juce::PropertiesFile reads them. Bytes in none of these forms, or beyond
        maxSize, or XML that the hardened reader refuses, hold no keys.
    */
    SettingsEntries read (const juce::MemoryBlock& bytes);

    /** The binary form, byte for byte as juce::PropertiesFile::storeAsBinary writes it:
        "PROP", the number of entries, then each key and its value as 0-terminated UTF-8. */
    juce::MemoryBlock write (const SettingsEntries& entries);
}
