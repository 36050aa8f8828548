#include "VYR_ImpulseLog.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace
{
    // A line that begins with text from the file, or with a number, is of this kind.
    constexpr const char* otherLines = "";
}

ImpulseLog& ImpulseLog::operator<< (const char* newText)
{
    startLine (newText);
    append (newText, std::strlen (newText));
    return *this;
}

ImpulseLog& ImpulseLog::operator<< (const juce::String& newText)
{
    startLine (otherLines);

    if (leavingOut)
        atLineStart = newText.endsWithChar ('\n') || (atLineStart && newText.isEmpty());
    else
        append (newText.toRawUTF8(), newText.getCharPointer().sizeInBytes() - 1);

    return *this;
}

ImpulseLog& ImpulseLog::operator<< (juce::int64 number)
{
    startLine (otherLines);
    atLineStart = false;

    if (! leavingOut)
    {
        char digits[24];
        auto end = std::to_chars (digits, digits + sizeof (digits), number).ptr;
        text.append (digits, (size_t) (end - digits));
    }

    return *this;
}

void ImpulseLog::clear() noexcept
{
    text.clear();
    kinds.clear();
    atLineStart = true;
    leavingOut = false;
}

void ImpulseLog::startLine (const char* kindText)
{
    if (! atLineStart)
        return;

    // The same few texts begin every line: their addresses are compared first.
    auto kind = std::find_if (kinds.begin(), kinds.end(), [kindText] (const Kind& k) { return k.address == kindText; });

    if (kind == kinds.end())
        kind = std::find_if (kinds.begin(), kinds.end(), [kindText] (const Kind& k) { return k.start == kindText; });

    if (kind == kinds.end())
        kind = kinds.insert (kinds.end(), { kindText, kindText, 0 });

    leavingOut = ++kind->numLines > maxLinesPerKind;
}

void ImpulseLog::append (const char* data, size_t size)
{
    if (size > 0)
        atLineStart = data[size - 1] == '\n';

    if (! leavingOut)
        text.append (data, size);
}

juce::String ImpulseLog::toString() const
{
    auto whole = text;

    for (auto& kind : kinds)
        if (kind.numLines > maxLinesPerKind)
            whole += "(" + std::to_string (kind.numLines - maxLinesPerKind) + " more lines beginning \""
                   + kind.start + "\" left out)\n";

    // The pointer form: a long log can pass the int range of the other forms.
    return { juce::CharPointer_UTF8 (whole.data()), juce::CharPointer_UTF8 (whole.data() + whole.size()) };
}
