/*
 * Defines the library's shared double constant, one ten-billionth.
 */
#include "LibraryConstants.h"

namespace QnLib
{
    const double oneTenBillionth = 1e-10;
}
