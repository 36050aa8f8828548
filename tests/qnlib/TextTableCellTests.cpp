/*
 * Checks the defaults of QnLib::TextTable::Cell. Both constructor numbers are stored as given,
 * negative ones included. A new cell has no references, empty text, opaque black and opaque white
 * colours, zeroed reserved words and a third number of 1. The global startupCell must be such a
 * cell built from 0, 0.
 */
#include "TextTableCell.h"

#include <gtest/gtest.h>

namespace
{

using QnLib::TextTable::Cell;

void expectFreshCell (const Cell& cell, int first, int second)
{
    EXPECT_EQ (cell.getReferenceCount(), 0);
    EXPECT_TRUE (cell.text.isEmpty());
    EXPECT_EQ (cell.firstColour.getARGB(), 0xff000000u);
    EXPECT_EQ (cell.secondColour.getARGB(), 0xffffffffu);
    for (auto word : cell.reservedWords)
        EXPECT_EQ (word, 0);
    EXPECT_EQ (cell.firstNumber, first);
    EXPECT_EQ (cell.secondNumber, second);
    EXPECT_EQ (cell.thirdNumber, 1);
}

TEST (TextTableCell, ConstructionSetsTheNumbersAndDefaults)
{
    struct Arguments { int first; int second; };
    for (auto arguments : { Arguments { 0, 0 }, Arguments { 3, 7 }, Arguments { -5, 1 }, Arguments { 1, -1 } })
    {
        const Cell cell (arguments.first, arguments.second);
        expectFreshCell (cell, arguments.first, arguments.second);
    }
}

TEST (TextTableCell, TheStartupCellIsCellZeroZero)
{
    expectFreshCell (QnLib::TextTable::startupCell, 0, 0);
}

} // namespace
