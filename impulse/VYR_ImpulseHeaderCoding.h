#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Codes a header document's text as the "cfh_data" value of the outer header. */
juce::String encodeCfhData (const juce::String& text);

/** Decodes a "cfh_data" value whole; empty when it is damaged or too long. */
juce::String decodeCfhData (juce::String value);

/** Reads the outer header string, its bytes up to its 0 byte, and returns the header
    document it carries (coded in "cfh_data", or the outer document itself for
    older files); null when there is none, and then `whyNot` (when given) tells why,
    with the line where it showed. The coded header is parsed while it is inflated. */
std::unique_ptr<juce::XmlElement> readImpulseHeaderXml (const char* text, size_t length, juce::String* whyNot = nullptr);

/** The same for the outer header string at the stream's position. */
std::unique_ptr<juce::XmlElement> readImpulseHeaderXml (juce::InputStream& stream, juce::String* whyNot = nullptr);

/** The text of a header document, exactly as it is stored in a "vyr" file. */
juce::String createHeaderDocumentText (const juce::XmlElement& document);
