// Loads the file named on the command line, and nothing else, so that a tool that
// counts instructions can count the work of one load.
#include "VYR_ImpulseFile.h"

int main (int argc, char** argv)
{
    if (argc != 2)
        return 2;

    VYR_ImpulseFile impulse;
    impulse.load (juce::String::fromUTF8 (argv[1]));
    return 0;
}
