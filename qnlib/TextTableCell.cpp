/*
 * Defines Cell's constructor and the start-up cell, with both numbers zero.
 */
#include "TextTableCell.h"

namespace QnLib::TextTable
{

Cell::Cell (int first, int second)
    : firstNumber (first),
      secondNumber (second)
{
}

Cell startupCell { 0, 0 };

} // namespace QnLib::TextTable
