#pragma once

#include <string>
#include <string_view>

/** Rewrites the character references that XML cannot hold, as XmlCharacterEscapes
    describes, in a document that arrives in pieces. A reference, an escape or the
    opening of a comment, processing instruction or CDATA section may be cut between
    two pieces, so the last few bytes of each piece wait for the next one; a section
    may run over any number of pieces. */
class XmlReferenceRewriter final
{
public:
    XmlReferenceRewriter() = default;

    /** Takes the next piece of the document (the last one with `isLast`) and returns
        the rewritten text that is ready: the piece itself, a part of it, or a
        rewritten copy. The text stays valid until the next call. */
    std::string_view rewrite (std::string_view piece, bool isLast);

    /** Whether any text so far was rewritten; only then may a parsed text hold an
        escape, which XmlCharacterEscapes::restore turns back. */
    bool hasRewritten() const noexcept   { return rewrote; }

private:
    /** A part of a document whose references are no characters of the tree. */
    struct Section { std::string_view open, close; };

    static const Section* sectionOpeningAt (std::string_view rest);

    size_t scanUpTo (std::string_view text, size_t scanEnd, bool isLast);
    static size_t nextMarkup (std::string_view text, size_t from, size_t scanEnd, bool mayRewrite) noexcept;
    size_t scanSection (std::string_view text, size_t from, size_t scanEnd, bool isLast);
    void replace (std::string_view text, size_t position, size_t length, std::string_view replacement);
    void escapeRawEscapes (std::string_view text, size_t from, size_t to);

    const Section* openSection = nullptr;
    std::string held, joined, output;
    size_t copiedUpTo = 0;
    bool editedPiece = false, rewrote = false;
};
