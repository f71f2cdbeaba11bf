// Rounding, zero trimming and the whole-number shortcut.
#include "format/Item.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

namespace {

using numlet::QINumletItem_c;

// Negative decimals round to the left of the point: -2 turns 1234 into 1200.
struct RoundCase {
    int decimals;
    double value;
    double expected;
};

std::ostream& operator<<(std::ostream& os, const RoundCase& c)
{
    return os << "RoundToDecimals(" << c.decimals << ", " << c.value << ") = " << c.expected;
}

class RoundToDecimals : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToDecimals, RoundsHalfAwayFromZero)
{
    const RoundCase c = GetParam();
    const double r = QINumletItem_c::RoundToDecimals(c.decimals, c.value);
    // NaN compares unequal even to itself, so EXPECT_EQ could not confirm it.
    if (std::isnan(c.expected)) {
        EXPECT_TRUE(std::isnan(r));
    } else {
        EXPECT_EQ(r, c.expected);
        // -0.0 == 0.0 holds, so the comparison above can't tell the two zeros apart and the sign
        // needs its own check.
        EXPECT_EQ(std::signbit(r), std::signbit(c.expected)) << "sign of " << r;
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Cases, RoundToDecimals, testing::Values(
    RoundCase{2, 1.005, 1.0},
    RoundCase{0, -0.5, -1.0},
    RoundCase{0, 2.5, 3.0},
    RoundCase{0, -2.5, -3.0},
    RoundCase{0, 0.49999999999999994, 1.0},
    RoundCase{-2, 1234.0, 1200.0},
    RoundCase{-1, -3.0, -0.0},
    RoundCase{2, -0.001, -0.0},
    RoundCase{2, -0.0, 0.0},
    RoundCase{10, 1e300, 1e300},
    RoundCase{2, kInf, kInf},
    RoundCase{2, -kInf, -kInf},
    RoundCase{2, kNaN, kNaN},
    RoundCase{INT_MAX, 1.5, 1.5},
    RoundCase{309, -0.0, 0.0},
    RoundCase{INT_MAX, -0.0, 0.0},
    RoundCase{INT_MIN, 12345.0, 0.0},
    RoundCase{INT_MIN, -12345.0, -0.0},
    RoundCase{-400, 1e300, 0.0}));

struct TrimCase {
    const char* text;
    bool requirePoint;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const TrimCase& c)
{
    return os << '"' << c.text << "\" -> \"" << c.expected << '"' << (c.requirePoint ? "" : " (no point needed)");
}

class TrimTrailingZeros : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimTrailingZeros, RemovesTheZerosOfTheFraction)
{
    char text[64];
    // Trimming edits the text in place, so the literal is first copied to a writable array.
    std::snprintf(text, sizeof text, "%s", GetParam().text);
    QINumletItem_c::TrimTrailingZeros(text, GetParam().requirePoint);
    EXPECT_STREQ(text, GetParam().expected);
}

// Zeros are also removed in front of an exponent, and the point goes with them when no fraction is
// left: " 1.000e+4" becomes " 1e+4". With requirePoint, "100" stays whole because its zeros belong
// to the integer; without it "12300" shrinks to "123" and "000" to nothing. In "1.0.0" only the
// last run of zeros goes, together with its point.
INSTANTIATE_TEST_SUITE_P(Cases, TrimTrailingZeros, testing::Values(
    TrimCase{" 1.500", true, " 1.5"},
    TrimCase{" 1.000", true, " 1"},
    TrimCase{"100.00", true, "100"},
    TrimCase{" 2.50e-3", true, " 2.5e-3"},
    TrimCase{" 1.000e+4", true, " 1e+4"},
    TrimCase{" 12.", true, " 12"},
    TrimCase{"    3.10", true, "    3.1"},
    TrimCase{" 15", true, " 15"},
    TrimCase{"100", true, "100"},
    TrimCase{"12300", false, "123"},
    TrimCase{"000", false, ""},
    TrimCase{"1.0.0", true, "1.0"},
    TrimCase{"", true, ""}));

struct WholeCase {
    int decimals;
    bool trim;
    bool noBlank;
    double value;
    const char* expected; // null: does not qualify
};

std::ostream& operator<<(std::ostream& os, const WholeCase& c)
{
    return os << c.value << " decimals " << c.decimals << (c.trim ? " trim" : "") << (c.noBlank ? " noBlank" : "")
              << " -> " << (c.expected != nullptr ? c.expected : "(not whole)");
}

class TryWholeNumber : public testing::TestWithParam<WholeCase> {};

TEST_P(TryWholeNumber, WritesIntegersOnly)
{
    // The marker text shows that a refused value leaves the buffer as it was, so a caller can go
    // on to another form.
    char text[352] = "untouched";
    QINumletItem_c item(text, sizeof text, false);
    const WholeCase c = GetParam();
    const bool wrote = item.TryWholeNumber(c.decimals, c.trim, c.noBlank, c.value);
    EXPECT_EQ(wrote, c.expected != nullptr);
    EXPECT_STREQ(text, c.expected != nullptr ? c.expected : "untouched");
}

// The accepted range runs from -2147483648 to 4294967295, the lowest signed and the highest
// unsigned 32-bit value; one step beyond either end is refused. 1 + 1/4096 is exact in binary, so
// its small fraction has to be noticed. 25 and INT_MAX decimals give the same text, which shows a
// cap on the zeros, and negative counts act like 0. Negative zero gets a blank, not a minus.
INSTANTIATE_TEST_SUITE_P(Cases, TryWholeNumber, testing::Values(
    WholeCase{2, false, false, 7.0, " 7.00"},
    WholeCase{2, true, false, 7.0, " 7"},
    WholeCase{2, false, true, 7.0, "7.00"},
    WholeCase{2, false, false, -3.0, "-3.00"},
    WholeCase{2, false, false, 4294967295.0, " 4294967295.00"},
    WholeCase{2, false, false, -2147483648.0, "-2147483648.00"},
    WholeCase{2, false, false, 4294967296.0, nullptr},
    WholeCase{2, false, false, -2147483649.0, nullptr},
    WholeCase{2, false, false, 0.5, nullptr},
    WholeCase{2, false, false, 1.0 + 1.0 / 4096, nullptr},
    WholeCase{2, false, false, kNaN, nullptr},
    WholeCase{2, false, false, kInf, nullptr},
    WholeCase{2, false, false, -0.0, " 0.00"},
    WholeCase{25, false, false, 7.0, " 7.00000000000000000000"},
    WholeCase{INT_MAX, false, false, 7.0, " 7.00000000000000000000"},
    WholeCase{0, false, false, 7.0, " 7"},
    WholeCase{-3, false, false, 7.0, " 7"},
    WholeCase{INT_MIN, false, false, 7.0, " 7"}));

} // namespace
