#pragma once

namespace QnLib
{
    /** The double nearest to 1e-10. */
    extern const double oneTenBillionth;
}
