// libFuzzer target: every input is written to a "vyr" file and loaded into one
// long-lived object, which must survive any byte sequence and stay usable.
#include "VYR_ImpulseFile.h"

#include <cstdint>

namespace
{
    struct FuzzInputFile final
    {
        ~FuzzInputFile()   { file.deleteFile(); }

        const juce::File file = juce::File::createTempFile (".vyr");
    };
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static FuzzInputFile input;
    static VYR_ImpulseFile impulse;

    input.file.replaceWithData (data, size);

    if (impulse.load (input.file.getFullPathName()))
    {
        impulse.getPresetNames();
        impulse.setPreset ("fuzz", "data");
    }

    return 0;
}
