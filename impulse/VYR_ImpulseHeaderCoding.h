#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** Codes a header document's text as the "cfh_data" value of the outer header. */
juce::String encodeCfhData (const juce::String& text);

/** Decodes a "cfh_data" value; empty when the marker is missing. */
juce::String decodeCfhData (juce::String value);

/** Reads the outer header string at the stream's position and returns the header
    document it carries (coded in "cfh_data", or the outer document itself for
    older files); null when there is none, and then `whyNot` (when given) tells why,
    with the line where it showed. */
std::unique_ptr<juce::XmlElement> readImpulseHeaderXml (juce::InputStream& stream, juce::String* whyNot = nullptr);

/** The text of a header document, exactly as it is stored in a "vyr" file. */
juce::String createHeaderDocumentText (const juce::XmlElement& document);
