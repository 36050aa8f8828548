#include "XmlTreeBuilder.h"
#include "XmlCharacterEscapes.h"
#include "XmlReader.h"

#include <algorithm>
#include <mutex>

namespace
{
    // Names met before keep their identifiers, so that most documents never search
    // JUCE's process-wide string pool. Crafted documents may bring any number of
    // names of any length, so only the first few hundred short ones of a run are kept.
    constexpr size_t maxSharedNames = 512;
    constexpr size_t maxSharedNameBytes = 64;

    // What the parts of a juce::XmlElement tree take from the heap, roughly and on the
    // high side: each allocation's own bookkeeping, an element with its place in its
    // parent's list of children, an attribute's node, and a string's holder.
    constexpr size_t heapOverhead = 16;
    constexpr size_t elementBytes = sizeof (juce::XmlElement) + heapOverhead + 2 * sizeof (void*);
    constexpr size_t attributeNodeBytes = sizeof (void*) + sizeof (juce::Identifier) + sizeof (juce::String) + heapOverhead;

    constexpr size_t stringBytes (size_t numBytes)
    {
        return numBytes == 0 ? 0 : numBytes + 1 + sizeof (int) + sizeof (size_t) + heapOverhead;
    }

    constexpr const char* treeTooLarge = "a tree too large for its text";

    juce::Identifier sharedIdentifier (const std::string& name)
    {
        static std::mutex mutex;
        static std::unordered_map<std::string, juce::Identifier> known;

        const std::lock_guard<std::mutex> lock (mutex);
        auto found = known.find (name);

        if (found != known.end())
            return found->second;

        juce::Identifier identifier (juce::String::fromUTF8 (name.data(), (int) name.size()));

        if (known.size() < maxSharedNames && name.size() <= maxSharedNameBytes)
            known.emplace (name, identifier);

        return identifier;
    }
}

bool XmlTreeBuilder::takeTreeBytes (size_t numBytes) noexcept
{
    treeBytes += numBytes;
    return treeBytes <= maxTreeBytes;
}

bool XmlTreeBuilder::openElement (const char* name, const char* const* attributes)
{
    flushText();

    if (refusal != nullptr)
        return false;

    if (document != nullptr)
        return refuse ("an element after the root element");

    if ((int) openElements.size() >= XmlReader::maxDepth)
        return refuse ("elements nested too deeply");

    auto* tag = nameFor (name);

    if (tag == nullptr)
        return refuse ("too many different names");

    if (! takeTreeBytes (elementBytes))
        return refuse (treeTooLarge);

    auto element = std::make_unique<juce::XmlElement> (*tag);

    for (int i = 0; attributes[i] != nullptr; i += 2)
    {
        auto* attributeName = nameFor (attributes[i]);

        if (i / 2 >= XmlReader::maxAttributesPerElement)
            return refuse ("too many attributes on one element");

        if (attributeName == nullptr)
            return refuse ("too many different names");

        const auto valueBytes = std::strlen (attributes[i + 1]);

        if (! takeTreeBytes (attributeNodeBytes + stringBytes (valueBytes)))
            return refuse (treeTooLarge);

        // The parser has refused duplicate names, so each call appends.
        element->setAttribute (*attributeName, textOf (attributes[i + 1], valueBytes));
    }

    openElements.push_back ({ std::move (element), {} });
    return true;
}

bool XmlTreeBuilder::refuse (const char* reason) noexcept
{
    refusal = reason;
    return false;
}

void XmlTreeBuilder::closeElement()
{
    flushText();
    jassert (! openElements.empty());

    auto closing = std::move (openElements.back());
    openElements.pop_back();

    for (auto child = closing.children.rbegin(); child != closing.children.rend(); ++child)
        closing.element->prependChildElement (child->release());

    if (openElements.empty())
        document = std::move (closing.element);
    else
        addChild (std::move (closing.element));
}

void XmlTreeBuilder::addCharacters (const char* utf8, int numBytes)
{
    pendingText.append (utf8, (size_t) numBytes);
}

void XmlTreeBuilder::openCData()
{
    flushText();
}

void XmlTreeBuilder::closeCData()
{
    // JUCE keeps a CDATA section as a text of its own, even an empty one.
    addText (textOf (pendingText.data(), pendingText.size()));
    pendingText.clear();
}

const juce::Identifier* XmlTreeBuilder::nameFor (const char* name)
{
    auto known = names.find (name);

    if (known != names.end())
        return &known->second;

    if ((int) names.size() >= XmlReader::maxNames)
        return nullptr;

    std::string key (name);
    auto identifier = sharedIdentifier (key);
    return &names.emplace (std::move (key), std::move (identifier)).first->second;
}

juce::String XmlTreeBuilder::textOf (const char* utf8, size_t numBytes) const
{
    // The parser hands over valid UTF-8 only.
    auto text = juce::String (juce::CharPointer_UTF8 (utf8), juce::CharPointer_UTF8 (utf8 + numBytes));
    return restoreEscapes ? XmlCharacterEscapes::restore (text) : text;
}

void XmlTreeBuilder::addChild (std::unique_ptr<juce::XmlElement> child)
{
    if (! openElements.empty())
        openElements.back().children.push_back (std::move (child));
}

void XmlTreeBuilder::flushText()
{
    // Most runs are the indentation between tags: dropped without building a string.
    auto isAsciiWhitespace = [] (char c) { return juce::CharacterFunctions::isWhitespace (c); };

    if (std::all_of (pendingText.begin(), pendingText.end(), isAsciiWhitespace))
    {
        pendingText.clear();
        return;
    }

    // Like JUCE, a run of text between tags counts only when it holds more than white space.
    auto text = textOf (pendingText.data(), pendingText.size());
    pendingText.clear();

    if (text.containsNonWhitespaceChars())
        addText (text);
}

void XmlTreeBuilder::addText (const juce::String& text)
{
    // Its bytes counted with strlen: getNumBytesAsUTF8 would decode every character.
    if (! takeTreeBytes (elementBytes + attributeNodeBytes + stringBytes (text.getCharPointer().sizeInBytes() - 1)))
    {
        refuse (treeTooLarge);
        return;
    }

    addChild (std::unique_ptr<juce::XmlElement> (juce::XmlElement::createTextElement (text)));
}
