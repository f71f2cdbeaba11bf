// BuildShortenedObjectName through both overloads: the documented examples
// on a fixed-pitch 10 px measurer and on a proportional one, the shortened
// flag, the number of measurements, and bad input.
#include "support/CodePageScope.h"
#include "support/ShortenOptionsHost.h"

#include "Numlet.h"
#include "numlet/FixedPitchMeasurer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Options = ShortenOptionsHost;

// "X" 20 pixels, "i" 5, every other byte 10; average 10.
struct ProportionalMeasurer final : ITextMeasurer {
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        *width = 0;
        for (int i = 0; i < byteCount; ++i) *width += text[i] == 'X' ? 20 : text[i] == 'i' ? 5 : 10;
        return true;
    }
    bool GetAverageCharWidth(int* width) override
    {
        *width = 10;
        return true;
    }
};

// Fixed pitch, but reports failure for the average, the widths or both.
struct FailingMeasurer final : ITextMeasurer {
    bool failWidths;
    bool failAverage;
    FixedPitchMeasurer fixed{10};
    FailingMeasurer(bool widths, bool average) : failWidths(widths), failAverage(average) {}
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        return !failWidths && fixed.MeasureText(text, byteCount, width);
    }
    bool GetAverageCharWidth(int* width) override
    {
        return !failAverage && fixed.GetAverageCharWidth(width);
    }
};

// Counts the widths asked of the measurer it wraps.
struct CountingMeasurer final : ITextMeasurer {
    ITextMeasurer* inner;
    int measurements = 0;
    explicit CountingMeasurer(ITextMeasurer* m) : inner(m) {}
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        ++measurements;
        return inner->MeasureText(text, byteCount, width);
    }
    bool GetAverageCharWidth(int* width) override { return inner->GetAverageCharWidth(width); }
};

enum Measurer { kTen, kProportional, kZero, kNegative, kFailWidths, kFailAverage, kNone };
enum Setting {
    kDefault, kAtStart, kSegments, kSegmentsAtStart, kHide, kNoParts, kNoPartsAtStart, kDisabled
};

struct Case {
    const char* name;
    int width;
    Setting setting;
    const char* expected;
    bool shortened;
    int measurements;           // -1: not checked
    Measurer measurer = kTen;
    const char* separators = "."; // both sets, or the prefix set with the next
    unsigned size = 4000;
    const char* inPlace = nullptr; // in-place result when it differs
    int codePage = 0;
    const char* suffixSeparators = nullptr; // null: the same as the prefix's
};

std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << Escaped(c.name) << " width " << c.width << " setting " << c.setting
              << " measurer " << c.measurer << " size " << c.size << " code page "
              << c.codePage;
}

Options MakeOptions(const Case& c)
{
    Options o;
    o.prefixSeparators = c.separators;
    o.suffixSeparators = c.suffixSeparators != nullptr ? c.suffixSeparators : c.separators;
    switch (c.setting) {
    case kDefault: break;
    case kAtStart: o.ellipsisAtStart = 1; break;
    case kSegments: o.bySegments = true; break;
    case kSegmentsAtStart: o.bySegments = true; o.ellipsisAtStart = -7; break;
    case kHide: o.hideMiddle = true; break;
    case kNoParts: o.hasPrefix = o.hasSuffix = false; break;
    case kNoPartsAtStart: o.hasPrefix = o.hasSuffix = false; o.ellipsisAtStart = 1; break;
    case kDisabled: o.shorteningEnabled = false; break;
    }
    return o;
}

const char* const kSystem = "System.Unit.Group.Item";
const char* const kNet = "Net.Alpha.Beta.Gamma.Msg";

const Case kCases[] = {
    // The name fits (220 px): unchanged, one measurement.
    {kSystem, 250, kDefault, kSystem, false, 1},
    {kSystem, 220, kDefault, kSystem, false, 1},
    // E = 70, R = 7, K = 3: the tail "t.Group" is wide enough at once.
    {kSystem, 180, kDefault, "System.Uni...Item", true, 3},
    // R = 10 = M: the middle becomes "..." without measuring a cut.
    {kSystem, 150, kDefault, "System...Item", true, 2},
    {kSystem, 180, kAtStart, "System...oup.Item", true, 3},
    // ".Group" (60) then "Unit" (40).
    {kSystem, 180, kSegments, "System...Item", true, 4},
    {kSystem, 50, kDefault, "System...Item", true, 2},
    {kNet, 200, kDefault, "Net.Alpha.Bet...Msg", true, 3},
    {kNet, 200, kAtStart, "Net...eta.Gamma.Msg", true, 3},
    {kNet, 200, kSegments, "Net.Alpha...Msg", true, 4},
    {kNet, 200, kSegmentsAtStart, "Net...Gamma.Msg", true, 4},
    {kNet, 200, kHide, "Net...Msg", true, 2},
    {"ABCDEFGHIJ", 60, kNoParts, "ABC...", true, 3},
    // E = 55, R = 6: "Xiiiii" (45), then "XXiiiii" (65).
    {"XXXXXiiiii", 100, kNoParts, "XXX...", true, 4, kProportional},
    {"iiiiiXXXXX", 100, kNoPartsAtStart, "...XXX", true, 4, kProportional},
    {"A.B.C", 1000, kHide, "A...C", true, 2},
    {"A/B/C", 1000, kHide, "A/.../C", true, 2, kTen, "/", 4000, "A/..."},
    // No separator: the prefix takes it all, the middle is empty.
    {"LongName", 30, kDefault, "LongName", false, 2},
    // The prefix alone is longer than the output.
    {kSystem, 150, kDefault, "Syst", true, 2, kTen, ".", 4, "System...Item"},
    {kSystem, 150, kDefault, "", true, 2, kTen, ".", 0, "System...Item"},
    {kSystem, 150, kDefault, "System..", true, 2, kTen, ".", 8, "System...Item"},
    {kSystem, 150, kDisabled, "System", false, 0, kTen, ".", 6, kSystem},
    // Average width 0: no estimate, so no cut unless the middle is hidden.
    {kSystem, 100, kDefault, kSystem, false, 1, kZero},
    {kSystem, -1, kDefault, kSystem, false, 2, kZero},
    {kSystem, 100, kHide, "System...Item", true, 2, kZero},
    // Negative widths and average: the estimate is negative, no cut.
    {kSystem, -500, kDefault, kSystem, false, 2, kNegative},
    {kSystem, 100, kHide, "System...Item", true, 2, kNegative},
    // A negative allowed width, down to INT_MIN, removes the whole middle.
    {kSystem, -100, kDefault, "System...Item", true, 2},
    {kSystem, INT_MIN, kDefault, "System...Item", true, 2},
    {kSystem, INT_MIN, kSegments, "System...Item", true, 4},
    // Failed measurements count as 0 pixels; no average means no estimate.
    {kSystem, 100, kDefault, kSystem, false, 1, kFailWidths},
    // With a negative width every cut measures 0 and the whole middle goes.
    {kSystem, -5, kDefault, "System...Item", true, 12, kFailWidths},
    {kSystem, 100, kDefault, kSystem, false, 2, kFailAverage},
    {kSystem, 100, kHide, "System...Item", true, 2, kFailAverage},
    {kSystem, 100, kDefault, kSystem, false, 0, kNone},
    {kSystem, -5, kHide, "System...Item", true, 0, kNone},
    {"", 100, kDefault, "", false, 1},
    {"", -100, kHide, "", false, 2},
    // Double-byte characters (code page 932) are 10 px each and never split.
    // Middle of five: E = 40, R = 4; the tails after 6 and 5 characters are
    // the same empty text, measured once; the one after a single character
    // is wide enough.
    {"Pre.\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0.Suf", 120, kDefault,
     "Pre.\x82\xA0...Suf", true, 7, kTen, ".", 4000, nullptr, 932},
    // 4 bytes (2 characters), 5 and 6 (3), 7 (4): 40 px; the cut then
    // removes 7 characters, all there are.
    {"Pre.\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0.Suf", 120, kAtStart, "Pre...Suf", true, 6,
     kTen, ".", 4000, nullptr, 932},
    {"Pre.\x82\xA0\x82\xA0\x82\xA0.Suf", 100, kSegments, "Pre...Suf", true, 3, kTen, ".",
     4000, nullptr, 932},
    {"A/BC/\x82\xA0", 1000, kHide, "A/.../\x82\xA0", true, 2, kTen, "/", 4000, "A/.../", 932},
    {"A/BC/\x82\xA0", 1000, kHide, "A/.../", true, 2, kTen, "/", 7, "A/.../", 932},
    // A prefix longer than the size gives the prefix cut at it and nothing
    // else: the byte a double-byte character left over takes no suffix.
    {"AB" CP932_A ".C", 20, kDefault, "AB", false, -1, kTen, ".", 3, "AB" CP932_A ".C", 932},
    // A prefix that ends in a double-byte separator whose trail byte is "."
    // keeps it whole next to the ellipsis.
    {"A\x81.B.C", 1000, kHide, "A\x81....C", true, 2, kTen, "\x81.", 4000, "A\x81....", 932,
     "."},
    // UTF-8 (65001): each sequence is one 10 px character and is never
    // split. Two-byte characters cut as the double-byte ones above.
    {"Pre." U8_AUML U8_AUML U8_AUML U8_AUML U8_AUML ".Suf", 120, kDefault, "Pre." U8_AUML "...Suf",
     true, 7, kTen, ".", 4000, nullptr, 65001},
    // Three-byte characters: 15 bytes; the tails after 11 down to 1
    // characters are tried until one is 40 px wide: those after 11 to 5 are
    // the same empty text, measured once.
    {"Pre." U8_ELLIPSIS U8_ELLIPSIS U8_ELLIPSIS U8_ELLIPSIS U8_ELLIPSIS ".Suf", 120, kDefault,
     "Pre." U8_ELLIPSIS "...Suf", true, 7, kTen, ".", 4000, nullptr, 65001},
    // At the start the first 5, 6, ... bytes are measured: a count ending
    // inside a sequence measures its bytes one character each (5 bytes 20
    // px, 8 bytes 20 px, 11 bytes 50 px), and 11 characters are more than
    // the middle has.
    {"Pre." U8_EMOJI U8_EMOJI U8_EMOJI "x.Suf", 100, kAtStart, "Pre...Suf", true, 9, kTen, ".",
     4000, nullptr, 65001},
    {"Pre." U8_AUML U8_AUML U8_AUML U8_AUML U8_AUML ".Suf", 120, kAtStart, "Pre...Suf", true, 6,
     kTen, ".", 4000, nullptr, 65001},
    {"Pre." U8_ELLIPSIS U8_ELLIPSIS U8_ELLIPSIS ".Suf", 100, kSegments, "Pre...Suf", true, 3, kTen,
     ".", 4000, nullptr, 65001},
    // Multibyte separators, by segments at either end.
    {"A" U8_MIDDOT "BB" U8_MIDDOT "CC" U8_MIDDOT "D", 60, kSegments, "A" U8_MIDDOT "..." U8_MIDDOT "D",
     true, 4, kTen, U8_MIDDOT, 4000, nullptr, 65001},
    {"A" U8_MIDDOT "BB" U8_MIDDOT "CC" U8_MIDDOT "D", 60, kSegmentsAtStart,
     "A" U8_MIDDOT "..." U8_MIDDOT "D", true, 4, kTen, U8_MIDDOT, 4000, nullptr, 65001},
    {"A" U8_MIDDOT "BB" U8_MIDDOT "CC" U8_MIDDOT "DD" U8_MIDDOT "E", 100, kSegments,
     "A" U8_MIDDOT "BB..." U8_MIDDOT "E", true, 4, kTen, U8_MIDDOT, 4000, nullptr, 65001},
    {"A" U8_MIDDOT "BB" U8_MIDDOT "CC" U8_MIDDOT "DD" U8_MIDDOT "E", 100, kSegmentsAtStart,
     "A" U8_MIDDOT "...DD" U8_MIDDOT "E", true, 4, kTen, U8_MIDDOT, 4000, nullptr, 65001},
    // The size ends inside a sequence: the sequence is left out, never cut.
    {"A/BC/" U8_EMOJI, 1000, kHide, "A/.../", true, 2, kTen, "/", 9, "A/.../", 65001},
    {"A/BC/" U8_EMOJI, 1000, kHide, "A/.../" U8_EMOJI, true, 2, kTen, "/", 10, "A/.../", 65001},
    {"AB" U8_ELLIPSIS ".C", 20, kDefault, "AB", false, -1, kTen, ".", 4, "AB" U8_ELLIPSIS ".C",
     65001},
    // Ill-formed bytes are one character each, and the "." before them
    // stays a separator.
    {"Pre.\xC0\xAE\xC0\xAE\xC0\xAE.Suf", 120, kDefault, "Pre.\xC0...Suf", true, 3, kTen, ".",
     4000, nullptr, 65001},
};

// The in-place result of a row: its expected text cut to the name's length.
std::string InPlaceExpected(const Case& c)
{
    if (c.inPlace != nullptr) return c.inPlace;
    std::string expected = c.expected;
    EXPECT_LE(expected.size(), std::strlen(c.name)) << "row needs an in-place result";
    return expected;
}

// Runs a row with its code page, options and measurer, the measurer
// wrapped to count measurements.
class Shortening : public testing::TestWithParam<Case> {
protected:
    Shortening() : codePage_(GetParam().codePage), options_(MakeOptions(GetParam())) {}

    HDC Hdc()
    {
        ITextMeasurer* inner = Inner(GetParam().measurer);
        counting_.inner = inner;
        return inner != nullptr ? &counting_ : nullptr;
    }

    void CheckMeasurements() const
    {
        if (GetParam().measurements >= 0) {
            EXPECT_EQ(counting_.measurements, GetParam().measurements);
        }
    }

    CodePageScope codePage_;
    Options options_;

private:
    ITextMeasurer* Inner(Measurer m)
    {
        switch (m) {
        case kTen: return &ten_;
        case kProportional: return &proportional_;
        case kZero: return &zero_;
        case kNegative: return &negative_;
        case kFailWidths: return &failWidths_;
        case kFailAverage: return &failAverage_;
        case kNone: return nullptr;
        }
        return nullptr;
    }

    FixedPitchMeasurer ten_{10};
    FixedPitchMeasurer zero_{0};
    FixedPitchMeasurer negative_{-10};
    ProportionalMeasurer proportional_;
    FailingMeasurer failWidths_{true, false};
    FailingMeasurer failAverage_{false, true};
    CountingMeasurer counting_{nullptr};
};

TEST_P(Shortening, IntoBuffer)
{
    const Case& c = GetParam();
    const HDC hdc = Hdc();
    const std::size_t guard = 16;
    std::vector<char> buffer(c.size + 1 + guard, '#');
    bool shortened = !c.shortened;
    const char* result = BuildShortenedObjectName(&options_, c.name, hdc, c.width, buffer.data(),
                                                  c.size, &shortened);
    EXPECT_EQ(result, buffer.data());
    EXPECT_EQ(Escaped(buffer.data()), Escaped(c.expected));
    EXPECT_EQ(shortened, c.shortened);
    CheckMeasurements();
    for (std::size_t i = c.size + 1; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#') << i;

    // Without a flag the text is the same.
    EXPECT_STREQ(BuildShortenedObjectName(&options_, c.name, hdc, c.width, buffer.data(), c.size,
                                          nullptr),
                 c.expected);
}

TEST_P(Shortening, InPlace)
{
    const Case& c = GetParam();
    const HDC hdc = Hdc();
    const std::size_t length = std::strlen(c.name);
    std::vector<char> name(c.name, c.name + length + 1);
    name.resize(length + 1 + 16, '#');
    bool shortened = !c.shortened;
    EXPECT_EQ(BuildShortenedObjectName(&options_, name.data(), hdc, c.width, &shortened),
              name.data());
    EXPECT_EQ(Escaped(name.data()), Escaped(InPlaceExpected(c).c_str()));
    EXPECT_EQ(shortened, c.shortened);
    CheckMeasurements();
    for (std::size_t i = length + 1; i < name.size(); ++i) ASSERT_EQ(name[i], '#') << i;
}

INSTANTIATE_TEST_SUITE_P(Examples, Shortening, testing::ValuesIn(kCases));

// Names past the 1030-byte work areas keep only what the areas hold.
TEST(ShorteningLongNames, KeepTheFirst1030Bytes)
{
    FixedPitchMeasurer ten(10);
    Options options;
    // The middle area holds "Head." and 1025 "m"; the suffix step finds no
    // separator in them, so the middle is empty and nothing is shortened.
    const std::string name = "Head." + std::string(1100, 'm') + ".Tail";
    std::vector<char> out(5000);
    bool shortened = true;
    BuildShortenedObjectName(&options, name.c_str(), &ten, 200, out.data(), 4999, &shortened);
    EXPECT_EQ(std::string(out.data()), name.substr(0, 1030));
    EXPECT_FALSE(shortened);

    std::string inPlace = name;
    BuildShortenedObjectName(&options, &inPlace[0], &ten, 200, &shortened);
    EXPECT_EQ(std::string(inPlace.c_str()), name.substr(0, 1030));

    // With separators inside the first 1030 bytes it shortens as usual.
    std::string dotted = "Head.";
    while (dotted.size() < 3000) dotted += "seg.";
    dotted += "Tail";
    for (bool segments : {false, true}) {
        options.bySegments = segments;
        BuildShortenedObjectName(&options, dotted.c_str(), &ten, 200, out.data(), 4999,
                                 &shortened);
        // The middle area ends in "seg." 256 times and "s": the suffix is
        // ".s", and every segment of the middle goes.
        EXPECT_TRUE(shortened);
        EXPECT_STREQ(out.data(), "Head...s") << segments;
    }
}

TEST(ShorteningNullPointers, GiveNullOrEmpty)
{
    FixedPitchMeasurer ten(10);
    Options options;
    bool shortened = true;
    EXPECT_EQ(BuildShortenedObjectName(&options, "A.B.C", &ten, 10, nullptr, 10, &shortened),
              nullptr);
    EXPECT_FALSE(shortened);
    EXPECT_EQ(BuildShortenedObjectName(&options, nullptr, &ten, 10, &shortened), nullptr);
    char out[8] = "junk";
    EXPECT_STREQ(BuildShortenedObjectName(&options, static_cast<const char*>(nullptr), &ten, 10,
                                          out, 7, &shortened),
                 "");
}

} // namespace
