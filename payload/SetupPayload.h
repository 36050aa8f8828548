#pragma once

/** Every file that the setup installs, and the banner that its windows show,
    compiled into the program unchanged: one read-only byte array per file, each
    with a size constant that counts exactly its bytes.

    The entries themselves are listed once, in payload/CMakeLists.txt, from which
    the build writes SetupPayloadTable.h: for each entry `name`, the pointer
    `SetupPayload::name` to the first byte and the constant `SetupPayload::nameSize`;
    then the ten factory impulse files in install order, "Ordwens Living Room.vyr"
    first and "Pink Noise.vyr" last, as `SetupPayload::factoryImpulseFiles`.

    The arrays exist from program start and for the whole run; nothing writes to
    them or frees them. Always pass an entry together with its own size constant.
*/
namespace SetupPayload
{
    /** One factory impulse file: the name it is installed under and its bytes. */
    struct FactoryImpulseFile
    {
        const char* installName;
        const char* data;
        int size;
    };

    /** The name under which the manual is installed beside the settings file. */
    inline constexpr const char* manualPdfInstallName = "VYR2_Manual.pdf";
}

#include "SetupPayloadTable.h"
