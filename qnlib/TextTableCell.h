#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

namespace QnLib::TextTable
{

/**
    One cell of the library's text table: a text, two colours and three numbers,
    shared by reference count.
*/
class Cell final : public juce::ReferenceCountedObject
{
public:
    Cell (int first, int second);

    juce::String text;
    juce::Colour firstColour  { juce::Colours::black };
    juce::Colour secondColour { juce::Colours::white };

    /** Room the cell keeps between its colours and its numbers, seven 32-bit words
        that nothing reads or writes; zeroed so that a cell never holds stray bytes.
    */
    std::array<std::int32_t, 7> reservedWords {};

    int firstNumber;
    int secondNumber;
    int thirdNumber = 1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cell)
};

/** The one cell built at start-up, Cell (0, 0); destroyed at exit. */
extern Cell startupCell;

} // namespace QnLib::TextTable
