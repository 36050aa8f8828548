#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <string_view>

/** The one reader of the XML documents that the program reads from disk: the headers
    of impulse files and the settings file. Their text may come from anyone, so it is
    parsed by expat, which is made for hostile input, into the same juce::XmlElement
    tree that juce::XmlDocument builds from every document that JUCE's writer writes:
    text runs that are only white space are dropped, CR LF reads as LF, comments and
    processing instructions are skipped, and the document ends with its root element.

    Refused with a null result, besides text that is not well-formed XML:
    - a document type with declarations or an external subset; so no entity other than
      the five predefined ones exists, and no external file is ever read;
    - nesting deeper than `maxDepth` open elements;
    - more than `maxAttributesPerElement` attributes on one element, or more than
      `maxNames` distinct tag and attribute names in one document (JUCE keeps every
      name in a process-wide pool and looks attributes up one by one);
    - a tree that would take more memory than `treeAllowanceBytes` plus
      `treeBytesPerTextByte` for each byte of the text. Every element and attribute
      costs JUCE some sixty bytes, so a text of tiny elements would otherwise make a
      tree fifteen times its size; real documents stay far within the bound. The
      bound holds for every part of the text from its start, so it does not depend
      on how the text arrives.

    Parsing takes time and memory in proportion to the text. */
namespace XmlReader
{
    constexpr int maxDepth = 256;
    constexpr int maxAttributesPerElement = 256;
    constexpr int maxNames = 4096;
    constexpr size_t treeAllowanceBytes = 16 << 20;
    constexpr size_t treeBytesPerTextByte = 2;

    /** The document's root element, or null when the text is refused; then `whyNot`
        (when given) tells why, with the line where it showed. */
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text, juce::String* whyNot = nullptr);

    /** The same for UTF-8 bytes, which hold no 0 byte. */
    std::unique_ptr<juce::XmlElement> parse (const char* utf8, size_t numBytes, juce::String* whyNot = nullptr);

    /** A piece of a document's UTF-8 text, which stays valid until the next is asked
        for; the text ends with the piece marked last, or with an empty piece. */
    struct Piece
    {
        std::string_view text;
        bool isLast = false;
    };

    using PieceSource = std::function<Piece()>;

    /** The same for a text that arrives in pieces: each is parsed as it comes, so the
        text is never held whole. */
    std::unique_ptr<juce::XmlElement> parsePieces (const PieceSource& nextPiece, juce::String* whyNot = nullptr);

    /** The same for a file's bytes, read as UTF-8 (a leading byte-order mark is skipped);
        null when the file cannot be read either, or is no regular file. */
    std::unique_ptr<juce::XmlElement> parse (const juce::File& file, juce::String* whyNot = nullptr);
}
