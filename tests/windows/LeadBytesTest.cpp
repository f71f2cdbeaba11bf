// The lead bytes the library walks characters with are the run-time's.
#include "numlet/CodePage.h"
#include "platform/CodePageSelection.h"
#include "platform/TextMeasure.h"
#include "text/Multibyte.h"

#include <gtest/gtest.h>

#include <mbctype.h>
#include <mbstring.h>
#include <windows.h>

#include <string>

namespace {

// Runs at the end of the test, also after a failed ASSERT, so that later tests do not inherit a
// multibyte page.
struct RestoreSingleByte {
    ~RestoreSingleByte() { SetMultibyteCodePage(NUMLET_CODE_PAGE_SINGLE_BYTE); }
};

TEST(WindowsCodePage, LeadBytesAgreeWithTheRunTime)
{
    RestoreSingleByte restore;
    for (int page : {0, 932, 936, 949, 950}) {
        ASSERT_EQ(SetMultibyteCodePage(page), 0) << page;
        const numlet::text::CodePage& selected = numlet::platform::SelectedCodePage();
        ASSERT_EQ(selected.number, page);
        for (int byte = 0; byte < 256; ++byte) {
            // _ismbblead answers for the page the run-time has selected now, so the selection
            // above has to come first. It returns a non-zero int, not a bool, hence the comparison
            // with 0.
            EXPECT_EQ(selected.IsLead(static_cast<unsigned char>(byte)), _ismbblead(byte) != 0)
                << "page " << page << " byte " << byte;
        }
    }
}

// UTF-8 is measured with the wide-character call, each character decoded as
// the name functions read it: an ill-formed byte is one U+FFFD.
TEST(WindowsTextMeasure, Utf8IsMeasuredAsItsCharacters)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             VARIABLE_PITCH | FF_DONTCARE, "Arial");
    HGDIOBJ previous = SelectObject(dc, font);
    // The page is handed to the measuring call directly, so this test selects none and has none to
    // restore.
    const numlet::text::CodePage& utf8 = *numlet::text::FindCodePage(NUMLET_CODE_PAGE_UTF8);
    const numlet::text::CodePage& single = *numlet::text::FindCodePage(0);
    struct Case {
        const char* text;
        std::wstring wide;
    };
    // The wide text is what the bytes must be measured as. The 5 bytes of the third case become 3
    // units, "x" and a surrogate pair. A truncated sequence is not merged: its 3 bytes give 3
    // replacement characters.
    const Case cases[] = {
        {"G\xC3\xB6\xC3\x9F" "e", L"G\x00F6\x00DF" L"e"},
        {"\xCE\xA9\xE2\x80\xA6", L"\x03A9\x2026"},
        {"x\xF0\x9F\x98\x80", L"x\xD83D\xDE00"},
        {"\xF5\xE2\x80", L"\xFFFD\xFFFD\xFFFD"},
        {"a\xC0\xAE" "b", L"a\xFFFD\xFFFD" L"b"},
        {"\xF0\x9F\x98", L"\xFFFD\xFFFD\xFFFD"},
    };
    for (const Case& c : cases) {
        SIZE expected{};
        ASSERT_TRUE(GetTextExtentPoint32W(dc, c.wide.data(), static_cast<int>(c.wide.size()),
                                          &expected));
        SIZE measured{};
        ASSERT_TRUE(numlet::platform::MeasureTextExtent(
            dc, utf8, c.text, static_cast<int>(std::string(c.text).size()), &measured));
        EXPECT_EQ(measured.cx, expected.cx) << c.text;
        // Without this, two widths of 0 would pass as equal.
        EXPECT_GT(measured.cx, 0);
    }
    // Other pages keep the "A" call.
    SIZE a{};
    SIZE measured{};
    // The byte F6 is ill-formed as UTF-8, so decoding it here would measure a replacement
    // character instead.
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "G\xF6", 2, &a));
    ASSERT_TRUE(numlet::platform::MeasureTextExtent(dc, single, "G\xF6", 2, &measured));
    EXPECT_EQ(measured.cx, a.cx);
    // The font has to be out of the context before it is deleted.
    SelectObject(dc, previous);
    DeleteObject(font);
    DeleteDC(dc);
}

} // namespace
