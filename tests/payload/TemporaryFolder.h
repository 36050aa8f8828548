#pragma once

#include <juce_core/juce_core.h>

/** A fresh folder of its own for one test, removed with everything in it. */
class TemporaryFolder final
{
public:
    TemporaryFolder()    { folder.createDirectory(); }
    ~TemporaryFolder()   { folder.deleteRecursively(); }

    const juce::File& getFile() const noexcept   { return folder; }

private:
    const juce::File folder { juce::File::createTempFile ("payload-test") };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemporaryFolder)
};
