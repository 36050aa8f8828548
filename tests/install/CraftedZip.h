#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/**
    A zip archive built byte by byte, stored without compression, so that a test can
    give an entry any Unix mode, file type or CRC, right or wrong.
*/
class CraftedZip final
{
public:
    struct Entry
    {
        juce::String name;
        juce::MemoryBlock content;
        juce::uint32 unixMode = 0100644;        ///< type and permission bits, as `stat` gives them
        std::optional<juce::uint32> crc;        ///< the content's own CRC-32 when not given
    };

    CraftedZip& add (Entry entry);
    CraftedZip& addFolder (const juce::String& name, juce::uint32 permissions = 0755);
    CraftedZip& addFile (const juce::String& name, const juce::String& content, juce::uint32 permissions = 0644);
    CraftedZip& addLink (const juce::String& name, const juce::String& destination);

    juce::MemoryBlock build() const;

private:
    std::vector<Entry> entries;
};
