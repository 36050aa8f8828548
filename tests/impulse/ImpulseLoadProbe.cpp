// Loads the file named on the command line, and nothing else, so that a tool that
// counts instructions or memory can measure one load. Prints what the load gave.
#include "VYR_ImpulseFile.h"

#include <cstdio>

int main (int argc, char** argv)
{
    if (argc != 2)
        return 2;

    VYR_ImpulseFile impulse;

    if (impulse.load (juce::String::fromUTF8 (argv[1])))
        std::printf ("loaded %d x %d\n", impulse.getSamples()->getNumChannels(), impulse.getSamples()->getNumSamples());
    else
        std::printf ("refused\n");

    return 0;
}
