#include "VYR_ImpulseLog.h"

#include <charconv>

ImpulseLog& ImpulseLog::operator<< (const char* newText)
{
    text += newText;
    return *this;
}

ImpulseLog& ImpulseLog::operator<< (const juce::String& newText)
{
    auto utf8 = newText.toUTF8();
    text.append (utf8.getAddress(), utf8.sizeInBytes() - 1);
    return *this;
}

ImpulseLog& ImpulseLog::operator<< (juce::int64 number)
{
    char digits[24];
    auto end = std::to_chars (digits, digits + sizeof (digits), number).ptr;
    text.append (digits, (size_t) (end - digits));
    return *this;
}

juce::String ImpulseLog::toString() const
{
    // The pointer form: a long log can pass the int range of the other forms.
    return { juce::CharPointer_UTF8 (text.data()), juce::CharPointer_UTF8 (text.data() + text.size()) };
}
