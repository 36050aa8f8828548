// One setup's share of a race on the settings file: waits until the "go" file exists,
// then stores its keys one by one, each saved at once, and exits with 1 at the first
// failed save. Arguments: key prefix, number of keys, "go" file.

#include "SettingsFile.h"

int main (int argc, char* argv[])
{
    if (argc != 4)
        return 2;

    const juce::String prefix (argv[1]);
    const auto numKeys = juce::String (argv[2]).getIntValue();
    const juce::File go (argv[3]);

    while (! go.exists())
        juce::Thread::sleep (1);

    std::unique_ptr<SafePropertiesFile> settings (openSettingsFile (false));

    for (int i = 0; i < numKeys; ++i)
    {
        if (settings->setValue (prefix + juce::String (i), i).failed())
            return 1;
    }

    return 0;
}
