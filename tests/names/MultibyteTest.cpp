// The multibyte character operations and the code-page selection.
#include "platform/CodePageSelection.h"
#include "platform/RunTimeSelection.h"
#include "text/Multibyte.h"

#include "support/CodePageScope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace numlet::platform;
using namespace numlet::text;

// The selected page's character operations, read on every call.
bool IsLeadByte(unsigned char byte) { return SelectedCodePage().IsLead(byte); }
std::size_t CharLength(const char* p) { return SelectedCodePage().CharLength(p); }
void CopyChar(char* destination, const char* source) { SelectedCodePage().CopyChar(destination, source); }
const char* NextChar(const char* p) { return SelectedCodePage().Next(p); }
const char* NextChars(const char* p, std::size_t count) { return SelectedCodePage().NextN(p, count); }
std::size_t SpanToSet(const char* text, const char* set) { return SelectedCodePage().Span(text, set); }
std::size_t TextLength(const char* text) { return SelectedCodePage().Length(text); }
int CompareBytes(const char* a, const char* b, std::size_t count)
{
    return SelectedCodePage().Compare(a, b, count);
}

TEST(CodePageSelection, KnownPagesAreSelectedAndReadBack)
{
    EXPECT_EQ(GetMultibyteCodePage(), NUMLET_CODE_PAGE_SINGLE_BYTE);
    for (int page : {932, 936, 949, 950, NUMLET_CODE_PAGE_UTF8, 0}) {
        EXPECT_EQ(SetMultibyteCodePage(page), 0) << page;
        EXPECT_EQ(GetMultibyteCodePage(), page);
        EXPECT_EQ(SelectedCodePage().number, page);
    }
}

TEST(CodePageSelection, UnknownPageIsRefusedAndSelectionKept)
{
    CodePageScope scope(936);
    for (int page : {1, -1, 437, 1252, 65000, 65002, 931, 951, 0x7fffffff}) {
        EXPECT_EQ(SetMultibyteCodePage(page), NUMLET_CODE_PAGE_ERROR) << page;
        EXPECT_EQ(GetMultibyteCodePage(), 936);
    }
}

// A selection shared with a run-time page, as on Windows, over a stand-in
// run-time that may refuse 65001.
int fakeRunTimePage = 1252;
bool fakeRunTimeTakesUtf8 = false;
int FakeSetPage(int number)
{
    if (number == NUMLET_CODE_PAGE_UTF8 && !fakeRunTimeTakesUtf8) return -1;
    fakeRunTimePage = number;
    return 0;
}
int FakeGetPage() { return fakeRunTimePage; }
using FakeSelection = RunTimeSelection<FakeSetPage, FakeGetPage>;

TEST(RunTimeSelection, Utf8WhereTheRunTimeRefusesItLastsUntilTheHostSelects)
{
    fakeRunTimeTakesUtf8 = false;
    fakeRunTimePage = 1252;
    EXPECT_EQ(FakeSelection::Selected().number, 0) << "an unknown run-time page";
    ASSERT_TRUE(FakeSelection::Select(NUMLET_CODE_PAGE_UTF8));
    EXPECT_EQ(fakeRunTimePage, 1252) << "the run-time's page is left as it was";
    EXPECT_EQ(FakeSelection::Selected().number, NUMLET_CODE_PAGE_UTF8);
    EXPECT_TRUE(FakeSelection::Selected().utf8);
    // The host's own selection ends it, and it stays ended.
    FakeSetPage(932);
    EXPECT_EQ(FakeSelection::Selected().number, 932);
    FakeSetPage(1252);
    EXPECT_EQ(FakeSelection::Selected().number, 0);
    // So does one of the library's, and an unknown page changes nothing.
    ASSERT_TRUE(FakeSelection::Select(NUMLET_CODE_PAGE_UTF8));
    EXPECT_FALSE(FakeSelection::Select(437));
    EXPECT_EQ(FakeSelection::Selected().number, NUMLET_CODE_PAGE_UTF8);
    ASSERT_TRUE(FakeSelection::Select(949));
    EXPECT_EQ(fakeRunTimePage, 949);
    EXPECT_EQ(FakeSelection::Selected().number, 949);
}

TEST(RunTimeSelection, Utf8ThatTheRunTimeTakesIsTheRunTimesPage)
{
    fakeRunTimeTakesUtf8 = true;
    fakeRunTimePage = 1252;
    ASSERT_TRUE(FakeSelection::Select(NUMLET_CODE_PAGE_UTF8));
    EXPECT_EQ(fakeRunTimePage, NUMLET_CODE_PAGE_UTF8);
    EXPECT_EQ(FakeSelection::Selected().number, NUMLET_CODE_PAGE_UTF8);
    FakeSetPage(932);
    EXPECT_EQ(FakeSelection::Selected().number, 932);
}

struct LeadCase {
    int page;
    unsigned char byte;
    bool lead;
};

std::ostream& operator<<(std::ostream& os, const LeadCase& c)
{
    return os << c.page << " byte " << int(c.byte);
}

class LeadBytes : public testing::TestWithParam<LeadCase> {};

TEST_P(LeadBytes, RangeEdges)
{
    const LeadCase c = GetParam();
    CodePageScope scope(c.page);
    EXPECT_EQ(IsLeadByte(c.byte), c.lead);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LeadBytes,
    testing::Values(LeadCase{0, 0x81, false}, LeadCase{0, 0xFE, false},
                    LeadCase{932, 0x80, false}, LeadCase{932, 0x81, true},
                    LeadCase{932, 0x9F, true}, LeadCase{932, 0xA0, false},
                    LeadCase{932, 0xDF, false}, LeadCase{932, 0xE0, true},
                    LeadCase{932, 0xFC, true}, LeadCase{932, 0xFD, false},
                    LeadCase{936, 0x80, false}, LeadCase{936, 0x81, true},
                    LeadCase{936, 0xA0, true}, LeadCase{936, 0xFE, true},
                    LeadCase{936, 0xFF, false}, LeadCase{949, 0x81, true},
                    LeadCase{949, 0xFF, false}, LeadCase{950, 0xFE, true},
                    LeadCase{950, 0x40, false}));

TEST(Characters, StepAndCopyWholeCharacters)
{
    CodePageScope scope(932);
    // The arrays of these tests are sized past their texts: at -O3 GCC's
    // bounds analysis follows the UTF-8 branch, which a 932 page never takes,
    // and warns of its reads behind the terminator.
    const char text[8] = "A" CP932_A "B";
    EXPECT_EQ(CharLength(text), 1u);
    EXPECT_EQ(CharLength(text + 1), 2u);
    EXPECT_EQ(NextChar(text + 1), text + 3);
    EXPECT_EQ(NextChars(text, 2), text + 3);
    EXPECT_EQ(NextChars(text, 3), text + 4);
    EXPECT_EQ(NextChars(text, 99), text + 4);
    EXPECT_EQ(NextChar(text + 4), text + 4) << "never past the terminator";

    char out[3] = {'x', 'x', 'x'};
    CopyChar(out, text + 1);
    EXPECT_EQ(std::string(out, 3), CP932_A "x");
    CopyChar(out, text + 4);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[1], '\xA0') << "a terminator is one byte";
}

TEST(Characters, TrailingLeadByteEndsTheText)
{
    CodePageScope scope(932);
    const char text[8] = "AB\x82";
    EXPECT_EQ(CharLength(text + 2), 1u);
    EXPECT_EQ(NextChar(text + 2), text + 2);
    EXPECT_EQ(NextChars(text, 5), text + 2);
    EXPECT_EQ(TextLength(text), 2u);
    EXPECT_EQ(SpanToSet(text, "\x82"), 2u);
    char out[2] = {'x', 'x'};
    CopyChar(out, text + 2);
    EXPECT_EQ(std::string(out, 2), std::string("\0x", 2));
    EXPECT_EQ(CompareBytes(text, "AB", 5), 0);

    // In a single-byte page the same byte is an ordinary character.
    SetMultibyteCodePage(0);
    EXPECT_EQ(TextLength(text), 3u);
    EXPECT_NE(CompareBytes(text, "AB", 5), 0);
}

struct SpanCase {
    int page;
    const char* text;
    const char* set;
    std::size_t index;
};

std::ostream& operator<<(std::ostream& os, const SpanCase& c)
{
    return os << c.page << " " << Escaped(c.text) << " in " << Escaped(c.set);
}

class Span : public testing::TestWithParam<SpanCase> {};

TEST_P(Span, WholeCharactersCompared)
{
    const SpanCase c = GetParam();
    CodePageScope scope(c.page);
    EXPECT_EQ(SpanToSet(c.text, c.set), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Span,
    testing::Values(
        SpanCase{0, "a.b/c", "/.", 1}, SpanCase{0, "abc", "", 3}, SpanCase{0, "", ".", 0},
        SpanCase{0, "abc", "xyz", 3},
        // A trail byte equal to a separator is part of its character.
        SpanCase{932, CP932_BACKSLASH_TRAIL "\\", "\\", 2},
        SpanCase{932, "a" CP932_AT_TRAIL "@", "@", 3},
        // The same bytes are two characters in a single-byte page.
        SpanCase{0, CP932_BACKSLASH_TRAIL "\\", "\\", 1},
        // Double-byte separators match only the whole character.
        SpanCase{932, "a" CP932_AT_TRAIL "b", CP932_AT_TRAIL, 1},
        SpanCase{932, "a" CP932_AT_TRAIL "b", "\x81\x41", 4},
        SpanCase{932, "a\x40" CP932_AT_TRAIL, CP932_AT_TRAIL, 2},
        // A lone lead byte closing the set is no separator.
        SpanCase{932, "a\x81" "b", "\x81", 3},
        // UTF-8: multibyte separators match whole sequences; the B7 inside
        // "·" is no separator, nor is a sequence that only starts alike.
        SpanCase{65001, "a" U8_AUML U8_MIDDOT "b", U8_MIDDOT, 3},
        SpanCase{65001, "a" U8_ELLIPSIS "b", "." U8_ELLIPSIS, 1},
        SpanCase{65001, "a\xC2\xB6" "b", U8_MIDDOT, 4},
        SpanCase{65001, "a" U8_MIDDOT, "\xB7", 3},
        SpanCase{65001, "a\xB7" U8_MIDDOT, "\xB7", 1},
        // An ill-formed byte is a character of its own, a separator too.
        SpanCase{65001, "a\xC2" "b", "\xC2", 1},
        SpanCase{65001, "a" U8_AUML, "\xC3", 3}));

// UTF-8 characters: each well-formed sequence is one character, each other
// byte one of its own; nothing is read past the terminator.
struct Utf8Case {
    const char* text;
    std::size_t firstLength;
    std::size_t characters;
};

std::ostream& operator<<(std::ostream& os, const Utf8Case& c)
{
    return os << Escaped(c.text);
}

class Utf8Characters : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Characters, WellFormedSequencesAreOneCharacter)
{
    const Utf8Case c = GetParam();
    CodePageScope scope(NUMLET_CODE_PAGE_UTF8);
    const std::string text = c.text;
    // An exact copy, so that a read past the terminator is seen by the
    // sanitizers.
    std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    std::memcpy(exact.get(), text.c_str(), text.size() + 1);
    EXPECT_EQ(CharLength(exact.get()), c.firstLength);
    std::size_t characters = 0;
    for (const char* p = exact.get(); *p != '\0'; p = NextChar(p)) ++characters;
    EXPECT_EQ(characters, c.characters);
    EXPECT_EQ(TextLength(exact.get()), text.size()) << "nothing is dropped";
    EXPECT_EQ(NextChars(exact.get(), 99), exact.get() + text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Characters,
    testing::Values(Utf8Case{"A", 1, 1}, Utf8Case{U8_AUML "x", 2, 2},
                    Utf8Case{U8_ELLIPSIS, 3, 1}, Utf8Case{U8_EMOJI "x", 4, 2},
                    Utf8Case{"\xDF\xBF", 2, 1}, Utf8Case{"\xE0\xA0\x80", 3, 1},
                    Utf8Case{"\xED\x9F\xBF", 3, 1}, Utf8Case{"\xEE\x80\x80", 3, 1},
                    Utf8Case{"\xF0\x90\x80\x80", 4, 1}, Utf8Case{"\xF4\x8F\xBF\xBF", 4, 1},
                    // Ill-formed: a lone continuation byte, overlong forms,
                    // surrogates, beyond U+10FFFF, bytes that never begin one.
                    Utf8Case{"\x80", 1, 1}, Utf8Case{"\xBF" U8_AUML, 1, 2},
                    Utf8Case{"\xC0\xAE", 1, 2}, Utf8Case{"\xC1\xBF", 1, 2},
                    Utf8Case{"\xE0\x9F\xBF", 1, 3}, Utf8Case{"\xED\xA0\x80", 1, 3},
                    Utf8Case{"\xF0\x8F\xBF\xBF", 1, 4}, Utf8Case{"\xF4\x90\x80\x80", 1, 4},
                    Utf8Case{"\xF5\x80", 1, 2}, Utf8Case{"\xFF", 1, 1},
                    // Cut short by the terminator or by another character.
                    Utf8Case{"\xC3", 1, 1}, Utf8Case{"\xE2\x80", 1, 2},
                    Utf8Case{"\xF0\x9F\x98", 1, 3}, Utf8Case{"\xE2" "A", 1, 2},
                    Utf8Case{"\xF0\x9F\x98" "A", 1, 4}));

// Every first and second byte, with third and fourth bytes at the edges of
// the continuation range and outside it, against a reference that decodes
// the code point and checks it for the shortest form, the surrogates and
// U+10FFFF.
std::size_t ReferenceUtf8Length(const unsigned char* b)
{
    int n = b[0] < 0x80 ? 1 : b[0] >= 0xC0 && b[0] < 0xE0 ? 2 : b[0] >= 0xE0 && b[0] < 0xF0 ? 3
                                                          : b[0] >= 0xF0 && b[0] < 0xF8 ? 4 : 0;
    if (n <= 1) return 1;
    unsigned long cp = b[0] & (0x7Fu >> n);
    for (int k = 1; k < n; ++k) {
        if (b[k] < 0x80 || b[k] > 0xBF) return 1;
        cp = cp << 6 | (b[k] & 0x3Fu);
    }
    const unsigned long shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < shortest[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 1;
    return static_cast<std::size_t>(n);
}

TEST(Characters, Utf8LengthsAgreeWithADecodingReference)
{
    CodePageScope scope(NUMLET_CODE_PAGE_UTF8);
    const unsigned char tails[] = {0x80, 0xBF, 0x41, 0xC0, 0x00};
    long checked = 0;
    for (int b0 = 1; b0 < 256; ++b0) {
        for (int b1 = 0; b1 < 256; ++b1) {
            for (unsigned char b2 : tails) {
                for (unsigned char b3 : tails) {
                    const unsigned char text[5] = {static_cast<unsigned char>(b0),
                                                   static_cast<unsigned char>(b1), b2, b3, 0};
                    const std::size_t expected = ReferenceUtf8Length(text);
                    const std::size_t length = CharLength(reinterpret_cast<const char*>(text));
                    ASSERT_EQ(length, expected) << std::hex << b0 << " " << b1 << " " << int(b2)
                                                << " " << int(b3);
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 255L * 256 * 25);
}

TEST(Characters, Utf8CopyKeepsATruncatedSequence)
{
    CodePageScope scope(NUMLET_CODE_PAGE_UTF8);
    char out[5] = {'x', 'x', 'x', 'x', 'x'};
    CopyChar(out, U8_EMOJI);
    EXPECT_EQ(std::string(out, 5), U8_EMOJI "x");
    CopyChar(out, "\xE2\x80");
    EXPECT_EQ(std::string(out, 2), "\xE2\x9F") << "one byte copied";
    EXPECT_EQ(CompareBytes("a\xE2\x80", "a\xE2\x80", 9), 0);
    EXPECT_NE(CompareBytes("a\xE2", "a", 9), 0) << "a truncated sequence is text";
}

TEST(Compare, FirstBytesUpToTheEnd)
{
    CodePageScope scope(932);
    EXPECT_EQ(CompareBytes("...abc", "...", 3), 0);
    EXPECT_EQ(CompareBytes("..x", "...", 3), 1);
    EXPECT_EQ(CompareBytes("..", "...", 3), -1);
    EXPECT_EQ(CompareBytes("ab", "ab", 10), 0) << "stops at the terminators";
    EXPECT_EQ(CompareBytes("anything", "other", 0), 0);
    EXPECT_EQ(CompareBytes(CP932_A "x", CP932_A "y", 2), 0);
    EXPECT_LT(CompareBytes(CP932_A "x", CP932_A "y", 3), 0);
    // A trail byte with the value of a lead byte does not end the text.
    EXPECT_LT(CompareBytes("\x81\x81", "\x81\x82", 2), 0);
}

} // namespace
