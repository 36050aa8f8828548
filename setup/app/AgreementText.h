#pragma once

/** The licence agreement shown before the setup page: 3,832 ASCII characters in 36 lines. */
namespace AgreementText
{
    extern const char* const text;
}
