// libFuzzer target: every input is a settings file's bytes, read as the setup reads them.
// What the reader takes for settings is written in the binary form and read again: that
// must give the same bytes once more, every key and value as it was.
#include "SettingsFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    const auto entries = SettingsFormat::read (juce::MemoryBlock (data, size));

    if (! entries.has_value())
        return 0;

    const auto written = SettingsFormat::write (*entries);
    const auto readAgain = SettingsFormat::read (written);

    if (! readAgain.has_value() || readAgain->size() != entries->size() || SettingsFormat::write (*readAgain) != written)
        std::abort();

    return 0;
}
