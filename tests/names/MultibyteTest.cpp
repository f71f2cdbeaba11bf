// The multibyte character operations and the code-page selection.
#include "platform/Multibyte.h"

#include "CodePageScope.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace numlet::platform;

TEST(CodePageSelection, KnownPagesAreSelectedAndReadBack)
{
    EXPECT_EQ(GetMultibyteCodePage(), NUMLET_CODE_PAGE_SINGLE_BYTE);
    for (int page : {932, 936, 949, 950, 0}) {
        EXPECT_EQ(SetMultibyteCodePage(page), 0) << page;
        EXPECT_EQ(GetMultibyteCodePage(), page);
        EXPECT_EQ(SelectedCodePage().number, page);
    }
}

TEST(CodePageSelection, UnknownPageIsRefusedAndSelectionKept)
{
    CodePageScope scope(936);
    for (int page : {1, -1, 437, 1252, 65001, 931, 951, 0x7fffffff}) {
        EXPECT_EQ(SetMultibyteCodePage(page), NUMLET_CODE_PAGE_ERROR) << page;
        EXPECT_EQ(GetMultibyteCodePage(), 936);
    }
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
    const char text[] = "A" CP932_A "B";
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
    const char text[] = "AB\x82";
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
        SpanCase{932, "a\x81" "b", "\x81", 3}));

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
