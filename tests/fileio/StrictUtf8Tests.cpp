/*
 * Tests StrictUtf8::isWellFormed against a table of byte sequences, each marked as passing or
 * failing. The passing cases are boundary code points of each length. The failing ones are
 * overlong forms, surrogates, values past the Unicode range, stray or cut-short continuations, and
 * Latin-1 text.
 */
#include "StrictUtf8.h"
#include "TestSupport.h"

#include <string>

namespace
{
    // The bytes are held in std::string so that zero bytes inside them survive, as in the ASCII
    // case built with an explicit length of 3.
    struct Utf8Case
    {
        const char* name;
        std::string bytes;
        bool wellFormed;
    };

    void PrintTo (const Utf8Case& testCase, std::ostream* out)   { *out << testCase.name; }
}

class StrictUtf8Check : public ::testing::TestWithParam<Utf8Case> {};

// Each case also stands after 8 ASCII bytes and before them, so that it is met both
// by the byte-wise path and right after the word-wise one.
TEST_P (StrictUtf8Check, GivenBytes_ThenOnlyWellFormedUtf8Passes)
{
    const auto& bytes = GetParam().bytes;

    // The fourth framing puts only 7 ASCII bytes in front and one after, so the sequence starts
    // one byte short of an 8-byte step. ASCII padding never changes the verdict, which is why one
    // expected value serves all four framings.
    for (const auto& text : { bytes, "12345678" + bytes, bytes + "12345678", "1234567" + bytes + "x" })
        EXPECT_EQ (StrictUtf8::isWellFormed (text.data(), text.size()), GetParam().wellFormed);
}

// The passing cases mark the lower edge of each length and the edges of the surrogate and Unicode
// ranges. Several failing cases lie just past those edges, such as an overlong form of the same
// length, or the first value above the highest code point.
INSTANTIATE_TEST_SUITE_P (Sequences, StrictUtf8Check, ::testing::Values (
    Utf8Case { "empty",                     "",                     true },
    Utf8Case { "ASCII with a 0 byte",        std::string ("a\0b", 3), true },
    Utf8Case { "two bytes, lowest",          "\xc2\x80",             true },
    Utf8Case { "three bytes, lowest",        "\xe0\xa0\x80",         true },
    Utf8Case { "last before surrogates",     "\xed\x9f\xbf",         true },
    Utf8Case { "four bytes, lowest",         "\xf0\x90\x80\x80",     true },
    Utf8Case { "highest code point",         "\xf4\x8f\xbf\xbf",     true },
    Utf8Case { "overlong 0",                 "\xc0\x80",             false },
    Utf8Case { "overlong '/'",               "\xc1\xaf",             false },
    Utf8Case { "overlong three bytes",       "\xe0\x80\xaf",         false },
    Utf8Case { "overlong four bytes",        "\xf0\x80\x80\xaf",     false },
    Utf8Case { "surrogate",                  "\xed\xa0\x80",         false },
    Utf8Case { "above U+10FFFF",             "\xf4\x90\x80\x80",     false },
    Utf8Case { "lead byte F5",               "\xf5\x80\x80\x80",     false },
    Utf8Case { "lone continuation",          "\x80",                 false },
    Utf8Case { "Latin-1 text",               "Gr\xf6\xdf" "e",       false },
    Utf8Case { "cut short at the end",       "\xe2\x82",             false },
    Utf8Case { "cut short by ASCII",         "\xe2\x82" "a",         false }));
