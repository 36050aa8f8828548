/*
 * Counts and names the numbered siblings of one target. scan() reads the folder's raw entries,
 * keeps those whose names numberOf() accepts and sorts them by number. findAll() and getNext()
 * both build on that sorted list, and getFile() turns a number back into the name that numberOf()
 * reads.
 */
#include "NumberedSiblings.h"

#include <algorithm>
#include <dirent.h>
#include <limits>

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

    if (siblings.empty())
        return getFile (1);

    // The next number is the highest plus one: with 1 and 3 in use, "(4)" comes next even though 2
    // is free.
    if (siblings.back().number < std::numeric_limits<int>::max())
        return getFile (siblings.back().number + 1);

    // Only a crafted name reaches the top: the lowest free number then.
    int number = 1;

    // The list is sorted, so each match lifts number past it: with 1, 2 and 4 in use, the walk
    // stops at 3.
    for (auto& sibling : siblings)
        if (sibling.number == number)
            ++number;

    return getFile (number);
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

    // For a name such as "a.vyr(12).x" with suffix ".x", middle is "(12)" and digits is "12",
    // checked below.
    const auto digits = middle.substring (1, middle.length() - 1);

    if (! middle.startsWithChar ('(') || ! middle.endsWithChar (')') || digits.isEmpty()
         || digits.length() > 10 || ! digits.containsOnly ("0123456789"))
        return 0;

    const auto number = digits.getLargeIntValue();
    // Ten digits can exceed an int, hence the 64-bit value and its range check. "(0)" and "(1)"
    // give 0, since the plain name is number 1.
    return number >= 2 && number <= std::numeric_limits<int>::max() ? (int) number : 0;
}

juce::File NumberedSiblings::getFile (int number) const
{
    return folder.getChildFile (targetName + (number > 1 ? "(" + juce::String (number) + ")" : juce::String()) + suffix);
}
