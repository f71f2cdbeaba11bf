// Selects a code page for one test and restores the single-byte page after.
#ifndef NUMLET_TESTS_CODEPAGESCOPE_H
#define NUMLET_TESTS_CODEPAGESCOPE_H

#include "numlet/CodePage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

class CodePageScope {
public:
    explicit CodePageScope(int codePage) { EXPECT_EQ(SetMultibyteCodePage(codePage), 0); }
    ~CodePageScope() { SetMultibyteCodePage(NUMLET_CODE_PAGE_SINGLE_BYTE); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;
};

// A text for test names and messages: bytes outside printable ASCII as
// \xNN, and "(null)" for a null text.
inline std::string Escaped(const char* text)
{
    if (text == nullptr) return "(null)";
    std::string out = "\"";
    for (; *text != '\0'; ++text) {
        const unsigned char byte = static_cast<unsigned char>(*text);
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out + "\"";
}

// The bytes 0x01 to 0xFF in order; in code page 932 they pair up into
// whole characters from 0x81 on.
inline std::string EveryByte()
{
    std::string s;
    for (int b = 1; b <= 0xFF; ++b) s += static_cast<char>(b);
    return s;
}

// Double-byte characters of code page 932 used throughout: a hiragana
// letter, one whose trail byte is "\" and one whose trail byte is "@".
#define CP932_A "\x82\xA0"
#define CP932_BACKSLASH_TRAIL "\x95\x5C"
#define CP932_AT_TRAIL "\x81\x40"

// UTF-8 characters of two, three and four bytes: "ä", "…", U+1F600, and
// "·" (middle dot), used as a separator.
#define U8_AUML "\xC3\xA4"
#define U8_ELLIPSIS "\xE2\x80\xA6"
#define U8_EMOJI "\xF0\x9F\x98\x80"
#define U8_MIDDOT "\xC2\xB7"

#endif
