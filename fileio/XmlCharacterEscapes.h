#pragma once

#include <juce_core/juce_core.h>

#include <string_view>


/** JUCE's writer writes every character of a string as a reference, control characters
    and lone surrogates included ("&#1;", "&#55296;"), and JUCE's parser reads them back.
    XML 1.0 forbids such references, so expat refuses the whole document. To keep those
    texts, references to characters that XML cannot hold are rewritten before parsing as
    an escape character followed by the decimal code and ';', and restored in the parsed
    texts afterwards. The escape character itself, wherever it stands, is written as the
    escape followed by ';' alone, so that no text can pose as an escape. References
    inside comments, processing instructions and CDATA sections are left as they are.
    XmlReferenceRewriter does the rewriting. */
namespace XmlCharacterEscapes
{
    /** The escape: the last private-use character, which XML allows and no tag name holds. */
    constexpr juce::juce_wchar escape = 0x10fffd;

    /** The escape's UTF-8 bytes. */
    constexpr std::string_view escapeUtf8 = "\xf4\x8f\xbf\xbd";

    /** A parsed text with its escapes turned back into the characters they stand for. */
    juce::String restore (const juce::String& text);
}
