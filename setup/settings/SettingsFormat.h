#pragma once

#include "SettingsEntries.h"

/**
    The forms in which juce::PropertiesFile stores its keys, read without JUCE's own
    loader, whose XML parser crashes on deep nesting and never returns from some
    processing instructions.
*/
namespace SettingsFormat
{
    /** No form is read beyond this many bytes (a compressed file counts unpacked). */
    constexpr size_t maxSize = 64 << 20;

    /**
        The keys held by a settings file's bytes: the binary form ("PROP") or the compressed
        binary form ("CPRP"), read as juce::PropertiesFile reads them. Bytes in neither form,
        or beyond maxSize, hold no keys.
    */
    SettingsEntries read (const juce::MemoryBlock& bytes);

    /** The binary form, byte for byte as juce::PropertiesFile::storeAsBinary writes it:
        "PROP", the number of entries, then each key and its value as 0-terminated UTF-8. */
    juce::MemoryBlock write (const SettingsEntries& entries);
}
