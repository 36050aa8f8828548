#include "CheckedFileCopy.h"
#include "CheckedFileWriter.h"

namespace
{
    bool holdsExactly (const juce::File& file, const juce::MemoryBlock& expected)
    {
        juce::MemoryBlock actual;
        return file.getSize() == (juce::int64) expected.getSize()
            && file.loadFileAsData (actual)
            && actual == expected;
    }
}

bool CheckedFileCopy::copy (const juce::File& source, const juce::File& target)
{
    juce::MemoryBlock original;

    if (! source.existsAsFile()
        || ! source.loadFileAsData (original)
        || (juce::int64) original.getSize() != source.getSize()
        || original.getSize() > (size_t) std::numeric_limits<int>::max())
        return false;

    const auto outcome = CheckedFileWriter::write (target,
                                                   static_cast<const char*> (original.getData()),
                                                   (int) original.getSize());

    return outcome == CheckedFileWriter::Outcome::written && holdsExactly (target, original);
}
