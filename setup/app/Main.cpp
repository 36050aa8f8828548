#include "VyrSetupApplication.h"

// The program's entry point: JUCE's application runner creates the application and drives its life.
static juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new VyrSetupApplication();
}

int main (int argc, char** argv)
{
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
