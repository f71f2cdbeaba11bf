// The bounded text operations: budgets at every character edge, double-byte
// characters, separator search and the two splits.
#include "names/BoundedText.h"
#include "platform/CodePageSelection.h"

#include "support/CodePageScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

namespace {

using namespace numlet::names;

// The operations under the selected page, as a name function reads it.
const numlet::text::CodePage& Page() { return numlet::platform::SelectedCodePage(); }

// A destination whose bytes past what an operation may write are checked
// to be untouched.
class Guarded {
public:
    // Every byte starts as a non-zero fill, so a stray terminator past the allowed range shows up
    // as well as a stray character. A write of the fill byte itself would go unnoticed.
    Guarded() { std::memset(bytes_, kFill, sizeof bytes_); }
    char* data() { return bytes_; }
    // Whether nothing at or after `from` was written.
    bool UntouchedFrom(std::size_t from) const
    {
        // A start at or past the 64 bytes leaves nothing to check and counts as untouched. The
        // limit of what can be detected is the end of this array.
        for (std::size_t i = from; i < sizeof bytes_; ++i) {
            if (bytes_[i] != kFill) return false;
        }
        return true;
    }

private:
    static constexpr char kFill = '#';
    char bytes_[64];
};

// The budget is in bytes, not characters, and leaves out the terminator: a budget of 3 may change
// up to four bytes of the destination.
struct CopyCase {
    int page;
    const char* source;
    unsigned budget;
    const char* expected;
};

// GoogleTest prints a failing parameter through this operator, which it finds because it is in the
// same namespace as the struct. Without it the report would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const CopyCase& c)
{
    return os << c.page << " " << Escaped(c.source) << " budget " << c.budget;
}

class BoundedCopyBudget : public testing::TestWithParam<CopyCase> {};

TEST_P(BoundedCopyBudget, KeepsWholeCharactersWithinBudget)
{
    const CopyCase c = GetParam();
    // The page has to be selected before Page() is called below, because Page() asks for the
    // current selection at each call.
    CodePageScope scope(c.page);
    Guarded out;
    // The copy returns the start of the destination, unlike BoundedAppend, which returns the
    // terminator.
    EXPECT_EQ(BoundedCopy(Page(), c.source, out.data(), c.budget), out.data());
    EXPECT_STREQ(out.data(), c.expected);
    EXPECT_TRUE(out.UntouchedFrom(c.budget + 1));
}

// In page 932 the first text has a double-byte character at bytes 2 and 3. With budget 3 only one
// byte is left after "AB", so the copy stops there; it does not go on to "C", though that would
// fit. In page 0 each byte is a character of its own, so the same budget cuts between the two
// bytes. A null source gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedCopyBudget,
    testing::Values(CopyCase{932, "AB" CP932_A "C", 0, ""}, CopyCase{932, "AB" CP932_A "C", 3, "AB"},
                    CopyCase{932, "AB" CP932_A "C", 4, "AB" CP932_A},
                    CopyCase{932, "AB" CP932_A "C", 5, "AB" CP932_A "C"},
                    CopyCase{932, "AB" CP932_A "C", 40, "AB" CP932_A "C"},
                    CopyCase{0, "AB" CP932_A "C", 3, "AB\x82"},
                    CopyCase{0, "System", 6, "System"}, CopyCase{0, "System", 5, "Syste"},
                    CopyCase{0, "", 10, ""}, CopyCase{0, nullptr, 10, ""},
                    // A lead byte without its trail byte ends the text.
                    CopyCase{932, "AB\x82", 10, "AB"}, CopyCase{0, "AB\x82", 10, "AB\x82"},
                    // UTF-8: budgets ending inside two-, three- and
                    // four-byte sequences.
                    CopyCase{65001, "A" U8_AUML "B", 2, "A"},
                    CopyCase{65001, "A" U8_AUML "B", 3, "A" U8_AUML},
                    CopyCase{65001, "A" U8_ELLIPSIS, 2, "A"}, CopyCase{65001, "A" U8_ELLIPSIS, 3, "A"},
                    CopyCase{65001, "A" U8_ELLIPSIS, 4, "A" U8_ELLIPSIS},
                    CopyCase{65001, U8_EMOJI "x", 3, ""}, CopyCase{65001, U8_EMOJI "x", 4, U8_EMOJI},
                    CopyCase{65001, U8_EMOJI "x", 5, U8_EMOJI "x"},
                    // Ill-formed bytes are one-byte characters and are kept,
                    // a sequence cut short by the terminator too.
                    CopyCase{65001, "a\x80\xC0\xAE", 3, "a\x80\xC0"},
                    CopyCase{65001, "\xED\xA0\x80\xF5", 10, "\xED\xA0\x80\xF5"},
                    CopyCase{65001, "ab\xE2\x80", 10, "ab\xE2\x80"},
                    CopyCase{65001, "ab\xE2\x80", 3, "ab\xE2"}));

TEST(BoundedCopy, NullDestinationWritesNothing)
{
    EXPECT_EQ(BoundedCopy(Page(), "abc", nullptr, 10), nullptr);
}

// The budget is for the existing and the appended text together, not for the appended part alone.
struct AppendCase {
    int page;
    const char* existing;
    const char* source;
    unsigned budget;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const AppendCase& c)
{
    return os << c.page << " " << Escaped(c.existing) << " + " << Escaped(c.source) << " budget " << c.budget;
}

class BoundedAppendBudget : public testing::TestWithParam<AppendCase> {};

TEST_P(BoundedAppendBudget, BudgetCoversTheWholeText)
{
    const AppendCase c = GetParam();
    CodePageScope scope(c.page);
    Guarded out;
    // The append looks for the end of the text already in the destination, so a terminated text
    // has to be there before the call; the fill bytes alone would give it no end.
    std::strcpy(out.data(), c.existing);
    char* end = BoundedAppend(Page(), c.source, out.data(), c.budget);
    EXPECT_STREQ(out.data(), c.expected);
    EXPECT_EQ(end, out.data() + std::strlen(c.expected)) << "returns the terminator";
    // The strcpy above has itself written the existing text and its terminator, which can reach
    // past the budget. For "ABCD" with budget 2 the check must start at byte 5, not at byte 3.
    EXPECT_TRUE(out.UntouchedFrom(std::max<std::size_t>(c.budget + 1, std::strlen(c.existing) + 1)));
}

// "AB" uses 2 of a budget of 3, and the double-byte character needs 2 more, so the text stays "AB"
// and the "X" behind it is not tried. The emoji takes four bytes: after "A" it needs a budget of
// 5, and with 4 nothing of it is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedAppendBudget,
    testing::Values(AppendCase{932, "AB", CP932_A "X", 3, "AB"},
                    AppendCase{932, "AB", CP932_A "X", 4, "AB" CP932_A},
                    AppendCase{932, "AB", CP932_A "X", 5, "AB" CP932_A "X"},
                    AppendCase{0, "System.", "...", 30, "System...."},
                    AppendCase{0, "", "abc", 2, "ab"}, AppendCase{0, "abc", "", 10, "abc"},
                    // A text already longer than the budget is cut, and
                    // nothing is appended even where a byte is left.
                    AppendCase{0, "ABCD", "X", 2, "AB"},
                    AppendCase{932, "A" CP932_A, "X", 2, "A"},
                    AppendCase{0, "ABCD", "X", 0, ""},
                    // The existing text exactly fills the budget.
                    AppendCase{0, "ABCD", "X", 4, "ABCD"},
                    // A trailing lead byte of the existing text is dropped
                    // rather than paired with the appended text.
                    AppendCase{932, "AB\x82", "...", 10, "AB..."},
                    AppendCase{932, "AB", "X\x82", 10, "ABX"},
                    // UTF-8: the existing text is cut at a whole sequence,
                    // and a truncated sequence at its end stays.
                    AppendCase{65001, "A" U8_ELLIPSIS, "X", 3, "A"},
                    AppendCase{65001, "A", U8_EMOJI "X", 4, "A"},
                    AppendCase{65001, "A", U8_EMOJI "X", 5, "A" U8_EMOJI},
                    AppendCase{65001, "A\xE2\x80", "...", 10, "A\xE2\x80..."}));

TEST(BoundedAppend, NullDestinationGivesNull)
{
    EXPECT_EQ(BoundedAppend(Page(), "abc", nullptr, 10), nullptr);
}

TEST(BudgetedCopy, PiecesShareOneBudget)
{
    Guarded out;
    // The budget is passed by address and goes down by the bytes written, while the returned
    // pointer is where the next piece starts. Both must be handed on together, or the pieces would
    // overwrite each other or overrun the limit.
    int budget = 5;
    char* p = BudgetedCopy(Page(), out.data(), "Net", &budget);
    EXPECT_EQ(p, out.data() + 3);
    EXPECT_EQ(budget, 2);
    // Two bytes are left, so ".Unit" gives only ".U" and the budget reaches 0. The "x" after it
    // writes no character, and the pointer stays on the terminator at offset 5.
    p = BudgetedCopy(Page(), p, ".Unit", &budget);
    p = BudgetedCopy(Page(), p, "x", &budget);
    EXPECT_STREQ(out.data(), "Net.U");
    EXPECT_EQ(p, out.data() + 5);
    EXPECT_EQ(budget, 0);
    EXPECT_TRUE(out.UntouchedFrom(6));
}

TEST(BudgetedCopy, OneByteLeftSkipsDoubleByteButTakesLaterSingleByte)
{
    CodePageScope scope(932);
    Guarded out;
    int budget = 3;
    // "ab" takes 2 of the 3 bytes and the double-byte character does not fit. The "c" after it
    // would, but a piece ends at its first character that does not fit, so 1 byte stays for the
    // next piece.
    char* p = BudgetedCopy(Page(), out.data(), "ab" CP932_A "c", &budget);
    EXPECT_EQ(budget, 1);
    p = BudgetedCopy(Page(), p, ".", &budget);
    EXPECT_STREQ(out.data(), "ab.");
    EXPECT_EQ(budget, 0);
    EXPECT_TRUE(out.UntouchedFrom(4));
}

TEST(BudgetedCopy, Utf8SequenceThatDoesNotFitIsSkippedWhole)
{
    CodePageScope scope(NUMLET_CODE_PAGE_UTF8);
    Guarded out;
    int budget = 4;
    // After "ab" 2 bytes are left, too few for the three-byte ellipsis, and they stay in the
    // budget. The two-byte middle dot of the next call then fills them exactly, which leaves
    // nothing for "x".
    char* p = BudgetedCopy(Page(), out.data(), "ab" U8_ELLIPSIS "c", &budget);
    EXPECT_EQ(budget, 2);
    p = BudgetedCopy(Page(), p, U8_MIDDOT "x", &budget);
    EXPECT_STREQ(out.data(), "ab" U8_MIDDOT);
    EXPECT_EQ(budget, 0);
    EXPECT_TRUE(out.UntouchedFrom(5));
}

TEST(BudgetedCopy, NullAndExhaustedBudgets)
{
    Guarded out;
    int budget = 4;
    EXPECT_EQ(BudgetedCopy(Page(), nullptr, "abc", &budget), nullptr);
    // A null source still terminates the destination, so the caller has a valid empty text at the
    // returned pointer. The budget check below covers the null destination of the call before as
    // well.
    char* p = BudgetedCopy(Page(), out.data(), nullptr, &budget);
    EXPECT_EQ(p, out.data());
    EXPECT_EQ(budget, 4) << "a null source costs nothing";
    EXPECT_EQ(out.data()[0], '\0');

    // A budget below zero acts as a spent one: the destination is terminated and the value is left
    // as it is, not reset to 0. It has to be tested while signed, since -3 as a 32-bit unsigned
    // count would be over four billion.
    budget = -3;
    EXPECT_EQ(BudgetedCopy(Page(), out.data(), "abc", &budget), out.data());
    EXPECT_EQ(out.data()[0], '\0');
    EXPECT_EQ(budget, -3);
    EXPECT_TRUE(out.UntouchedFrom(1));
}

// The count n starts at 1, from the front or from the end, and 0 finds nothing. The offset is in
// bytes and names the first byte of the separator found.
struct FindCase {
    int page;
    const char* text;
    const char* separators;
    unsigned n;
    bool fromEnd;
    int offset; // -1: none found
};

std::ostream& operator<<(std::ostream& os, const FindCase& c)
{
    return os << c.page << " " << Escaped(c.text) << " n " << c.n << (c.fromEnd ? " from end" : "");
}

class FindSeparatorCases : public testing::TestWithParam<FindCase> {};

TEST_P(FindSeparatorCases, NthSeparator)
{
    const FindCase c = GetParam();
    CodePageScope scope(c.page);
    const char* found = FindSeparator(Page(), c.text, c.separators, c.n, c.fromEnd);
    if (c.offset < 0) {
        EXPECT_EQ(found, nullptr);
    } else {
        // The result points into the text that was passed, not into a copy, so it can be compared
        // by address.
        EXPECT_EQ(found, c.text + c.offset);
    }
}

// "a.b.c" has separators at 1 and 3, so the first from the end is at 3 and the second at 1. The
// separators form a set of characters: in "Bus:Node.Msg" the colon at 3 is the first and the dot
// at 8 the second. The ellipsis in "a", ellipsis, "b.c" fills bytes 1 to 3, which puts the dot at
// 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindSeparatorCases,
    testing::Values(FindCase{0, "a.b.c", ".", 1, false, 1}, FindCase{0, "a.b.c", ".", 1, true, 3},
                    FindCase{0, "a.b.c", ".", 2, true, 1}, FindCase{0, "a.b.c", ".", 2, false, 3},
                    FindCase{0, "a.b.c", ".", 3, false, -1}, FindCase{0, "a.b.c", ".", 3, true, -1},
                    FindCase{0, "a.b.c", ".", 0, false, -1}, FindCase{0, "a.b.c", ".", 0, true, -1},
                    // A negative count arrives as a huge unsigned one.
                    FindCase{0, "a.b.c", ".", static_cast<unsigned>(-1), true, -1},
                    FindCase{0, "a.b.c", "", 1, false, -1}, FindCase{0, "a.b.c", nullptr, 1, false, -1},
                    FindCase{0, "", ".", 1, false, -1},
                    FindCase{0, "Bus:Node.Msg", ":.", 2, false, 8},
                    FindCase{0, "..", ".", 2, false, 1},
                    // Double-byte separators, and trail bytes that are no
                    // separators.
                    FindCase{932, "a" CP932_AT_TRAIL "b", CP932_AT_TRAIL, 1, false, 1},
                    FindCase{932, CP932_BACKSLASH_TRAIL "\\x", "\\", 1, true, 2},
                    FindCase{932, CP932_AT_TRAIL "@" CP932_AT_TRAIL, "@", 2, false, -1},
                    // UTF-8 separators are whole sequences; a continuation
                    // byte equal to a one-byte separator cannot occur, and
                    // one inside a sequence matches no lone-byte separator.
                    FindCase{65001, "a" U8_MIDDOT "b" U8_MIDDOT "c", U8_MIDDOT, 1, true, 4},
                    FindCase{65001, "a" U8_MIDDOT "b" U8_MIDDOT "c", U8_MIDDOT, 2, true, 1},
                    FindCase{65001, "a" U8_ELLIPSIS "b.c", U8_ELLIPSIS ".", 2, false, 5},
                    FindCase{65001, U8_AUML U8_ELLIPSIS, "\xA4\xA6", 1, false, -1},
                    FindCase{65001, U8_AUML "\xA4", "\xA4", 1, false, 2},
                    FindCase{65001, "a\xE2\x80" "b", U8_ELLIPSIS, 1, false, -1},
                    FindCase{65001, "a\xE2\x80" "b", "\xE2", 1, false, 1}));

TEST(FindSeparator, OnlyTheFirst1030SeparatorsAreSeen)
{
    std::string text;
    // The text has one separator more than the search sees, the nth at byte 2n - 1.
    for (int i = 0; i < 1031; ++i) text += "x.";
    // The 1030th separator sits at byte 2 * 1030 - 1.
    EXPECT_EQ(FindSeparator(Page(), text.c_str(), ".", 1, true), text.c_str() + 2059);
    // The limit counts from the front in both directions. Searching from the end starts at the
    // 1030th separator, so the last one, at byte 2061, is never a result, and the 1030th from the
    // end is the first of the text.
    EXPECT_EQ(FindSeparator(Page(), text.c_str(), ".", 1030, true), text.c_str() + 1);
    EXPECT_EQ(FindSeparator(Page(), text.c_str(), ".", 1030, false), text.c_str() + 2059);
    EXPECT_EQ(FindSeparator(Page(), text.c_str(), ".", 1031, false), nullptr);
    EXPECT_EQ(FindSeparator(Page(), text.c_str(), ".", 1031, true), nullptr);
}

// Prefix and middle, or middle and suffix, joined in text order give the original again. With n of
// 0, or more than the text has separators, the whole text becomes the part and the middle is
// empty.
struct SplitCase {
    bool suffix; // SplitSuffix, else SplitPrefix
    const char* text;
    unsigned n;
    const char* part;   // prefix or suffix
    const char* middle; // what is left
};

std::ostream& operator<<(std::ostream& os, const SplitCase& c)
{
    return os << (c.suffix ? "suffix " : "prefix ") << Escaped(c.text) << " n " << c.n;
}

class SplitCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCases, PartKeepsItsSeparator)
{
    const SplitCase c = GetParam();
    // Old content shows that a split replaces the part. In the cases with an empty text it would
    // otherwise still be there.
    WorkArea part = "stale";
    WorkArea middle;
    // The middle is both input and output: it goes in as the whole text and comes back as what the
    // split leaves.
    std::strcpy(middle, c.text);
    if (c.suffix) {
        SplitSuffix(Page(), part, middle, ".", c.n);
    } else {
        SplitPrefix(Page(), part, middle, ".", c.n);
    }
    EXPECT_STREQ(part, c.part);
    EXPECT_STREQ(middle, c.middle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCases,
    testing::Values(SplitCase{false, "A.B.C", 1, "A.", "B.C"}, SplitCase{false, "A.B.C", 2, "A.B.", "C"},
                    SplitCase{false, "A.B.C", 3, "A.B.C", ""}, SplitCase{false, "A.B.C", 0, "A.B.C", ""},
                    SplitCase{false, "A.", 1, "A.", ""}, SplitCase{false, "", 1, "", ""},
                    SplitCase{true, "A.B.C", 1, ".C", "A.B"}, SplitCase{true, "A.B.C", 2, ".B.C", "A"},
                    SplitCase{true, "A.B.C", 3, "A.B.C", ""}, SplitCase{true, "A.B.C", 0, "A.B.C", ""},
                    SplitCase{true, ".A", 1, ".A", ""}, SplitCase{true, "", 1, "", ""}));

TEST(Splits, Utf8SeparatorsSplitWholeSequences)
{
    CodePageScope scope(NUMLET_CODE_PAGE_UTF8);
    WorkArea part;
    WorkArea middle;
    std::strcpy(middle, "Gr" U8_AUML U8_MIDDOT "x" U8_MIDDOT "e");
    SplitPrefix(Page(), part, middle, U8_MIDDOT, 1);
    EXPECT_STREQ(part, "Gr" U8_AUML U8_MIDDOT);
    EXPECT_STREQ(middle, "x" U8_MIDDOT "e");
    // This split works on what the prefix split left, so n counts only the separators still in the
    // middle. The part is reused without being cleared.
    SplitSuffix(Page(), part, middle, U8_MIDDOT, 1);
    EXPECT_STREQ(part, U8_MIDDOT "e");
    EXPECT_STREQ(middle, "x");
}

// The work areas hold 1030 bytes: a UTF-8 sequence across that edge is
// left out whole.
TEST(Splits, WorkAreasCutUtf8AtASequenceBoundary)
{
    CodePageScope scope(NUMLET_CODE_PAGE_UTF8);
    // The emoji takes bytes 1029 to 1032, across the edge at 1030, so the prefix ends after 1028
    // bytes and two stay unused.
    std::string text(1028, 'a');
    text += U8_EMOJI ".tail";
    WorkArea prefix;
    // The source text is longer than a work area, so it needs a larger array: 1028 + 4 + 5 bytes
    // and the terminator.
    char middle[1100];
    std::strcpy(middle, text.c_str());
    SplitPrefix(Page(), prefix, middle, ".", 1);
    EXPECT_EQ(std::string(prefix), std::string(1028, 'a'));
    // The separator lies past the edge and has no effect: the split acts as if the text ended
    // there, and "tail" is in neither result.
    EXPECT_STREQ(middle, "");
}

TEST(Splits, WorkAreasKeepAtMost1030BytesAtACharacterBoundary)
{
    CodePageScope scope(932);
    // 1029 single bytes, then a double-byte character over bytes 1030 and
    // 1031, then a separator that lies beyond the work area.
    std::string text(1029, 'a');
    text += CP932_A ".tail";
    WorkArea prefix;
    char middle[1100];
    std::strcpy(middle, text.c_str());
    SplitPrefix(Page(), prefix, middle, ".", 1);
    EXPECT_EQ(std::string(prefix), std::string(1029, 'a'));
    EXPECT_STREQ(middle, "");

    WorkArea suffix;
    // The prefix split has emptied the middle, so the text is put back first. The "!" does not
    // occur in it, so the whole text goes to the suffix, cut at the same edge from the front, not
    // from the end.
    std::strcpy(middle, text.c_str());
    SplitSuffix(Page(), suffix, middle, "!", 1);
    EXPECT_EQ(std::string(suffix), std::string(1029, 'a'));
    EXPECT_STREQ(middle, "");
}

} // namespace
