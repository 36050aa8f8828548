#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

/** Builds a juce::XmlElement tree from a parser's events in document order, the way
    juce::XmlDocument shapes it, and enforces the reader's limits on depth and names.
    Children are collected per open element and linked when it closes, since
    juce::XmlElement appends a child by walking its whole list. */
class XmlTreeBuilder final
{
public:
    XmlTreeBuilder() = default;

    /** From now on texts and attribute values are passed through
        XmlCharacterEscapes::restore. */
    void restoreEscapesFromNowOn() noexcept   { restoreEscapes = true; }

    /** Elements and texts that would take the tree past about this many bytes of
        memory are refused; the bound may grow as the document is read. */
    void setMaxTreeBytes (size_t numBytes) noexcept   { maxTreeBytes = numBytes; }

    /** False when the element breaks a limit, which getRefusal() then names;
        `attributes` alternates names and values and ends with a null pointer. */
    bool openElement (const char* name, const char* const* attributes);

    /** The limit that the last refused element broke; null while none was refused. */
    const char* getRefusal() const noexcept   { return refusal; }

    /** These may refuse too, when the text would take the tree past its size; then
        getRefusal() tells so, and the rest of the document must be left unread. */
    void closeElement();
    void addCharacters (const char* utf8, int numBytes);
    void openCData();
    void closeCData();

    /** Whether the root element has closed. */
    bool isComplete() const noexcept   { return document != nullptr; }

    std::unique_ptr<juce::XmlElement> takeDocument()   { return std::move (document); }

private:
    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    const juce::Identifier* nameFor (const char* name);
    juce::String textOf (const char* utf8, size_t numBytes) const;
    void addChild (std::unique_ptr<juce::XmlElement> child);
    void flushText();
    bool refuse (const char* reason) noexcept;
    bool takeTreeBytes (size_t numBytes) noexcept;
    void addText (const juce::String& text);

    bool restoreEscapes = false;
    size_t maxTreeBytes = 0;
    size_t treeBytes = 0;
    std::vector<OpenElement> openElements;
    std::unordered_map<std::string, juce::Identifier> names;
    std::string pendingText;
    std::unique_ptr<juce::XmlElement> document;
    const char* refusal = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XmlTreeBuilder)
};
