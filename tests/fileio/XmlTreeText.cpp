/*
 * Prints an XmlElement tree as lines: one when an element opens, carrying its attributes in order,
 * one per text node, and one when it closes. describeTree maps null to a fixed marker, and
 * describe recurses through the children.
 */
#include "XmlTreeText.h"

namespace
{
    juce::String quoted (const juce::String& text)
    {
        juce::String result ("\"");

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            auto c = p.getAndAdvance();

            if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\')
                result += c;
            else
                result << "\\u{" << juce::String::toHexString ((int) c) << "}";
        }

        return result + "\"";
    }

    void describe (const juce::XmlElement& element, juce::MemoryOutputStream& out)
    {
        if (element.isTextElement())
        {
            out << "text " << quoted (element.getText()) << "\n";
            return;
        }

        out << "<" << element.getTagName();

        for (int i = 0; i < element.getNumAttributes(); ++i)
            out << " " << element.getAttributeName (i) << "=" << quoted (element.getAttributeValue (i));

        out << ">\n";

        for (auto* child : element.getChildIterator())
            describe (*child, out);

        out << "</" << element.getTagName() << ">\n";
    }
}

juce::String describeTree (const juce::XmlElement* element)
{
    if (element == nullptr)
        return "(no document)";

    juce::MemoryOutputStream out;
    describe (*element, out);
    return out.toString();
}
