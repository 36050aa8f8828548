#include "NumberedSiblings.h"

#include <algorithm>
#include <dirent.h>

NumberedSiblings::NumberedSiblings (const juce::File& target, const juce::String& suffixToUse)
    : folder (target.getParentDirectory()),
      targetName (target.getFileName()),
      suffix (suffixToUse)
{
}

juce::Array<juce::File> NumberedSiblings::findAll() const
{
    juce::Array<juce::File> files;

    for (auto& sibling : scan())
        files.add (sibling.file);

    return files;
}

juce::File NumberedSiblings::getNext() const
{
    const auto siblings = scan();
    return getFile (siblings.empty() ? 1 : siblings.back().number + 1);
}

std::vector<NumberedSiblings::Sibling> NumberedSiblings::scan() const
{
    std::vector<Sibling> siblings;

    // readdir rather than JUCE's iterator: a dangling link holds a name too.
    if (auto* dir = ::opendir (folder.getFullPathName().toRawUTF8()))
    {
        while (auto* entry = ::readdir (dir))
        {
            const auto name = juce::String::fromUTF8 (entry->d_name);

            if (const auto number = numberOf (name); number > 0)
                siblings.push_back ({ number, folder.getChildFile (name) });
        }

        ::closedir (dir);
    }

    std::sort (siblings.begin(), siblings.end(), [] (auto& a, auto& b) { return a.number < b.number; });
    return siblings;
}

/** 1 for "<target><suffix>", n for "<target>(n)<suffix>", 0 for any other name. */
int NumberedSiblings::numberOf (const juce::String& fileName) const
{
    if (! fileName.startsWith (targetName) || ! fileName.endsWith (suffix))
        return 0;

    const auto middle = fileName.substring (targetName.length(), fileName.length() - suffix.length());

    if (middle.isEmpty())
        return 1;

    const auto digits = middle.substring (1, middle.length() - 1);
    const bool numbered = middle.startsWithChar ('(') && middle.endsWithChar (')')
                       && digits.length() < 9 && digits.containsOnly ("0123456789") && digits.getIntValue() >= 2;

    return numbered ? digits.getIntValue() : 0;
}

juce::File NumberedSiblings::getFile (int number) const
{
    return folder.getChildFile (targetName + (number > 1 ? "(" + juce::String (number) + ")" : juce::String()) + suffix);
}
