#include "SetupPayload.h"

#include <cstddef>

// The table itself is assembled from the payload files (SetupPayload.S.in). Its
// factory rows are written as two 8-byte pointers, a 4-byte size and 4 bytes of
// padding; these checks keep the struct and those rows in step.
namespace SetupPayload
{
    static_assert (sizeof (const char*) == 8, "the assembled table writes 8-byte pointers");
    static_assert (offsetof (FactoryImpulseFile, installName) == 0, "row layout");
    static_assert (offsetof (FactoryImpulseFile, data) == 8, "row layout");
    static_assert (offsetof (FactoryImpulseFile, size) == 16, "row layout");
    static_assert (sizeof (FactoryImpulseFile) == 24, "row layout");
    static_assert (alignof (FactoryImpulseFile) == 8, "row layout");
    static_assert (sizeof (int) == 4, "the assembled table writes 4-byte sizes");
}
