// The digit conversions: the rule set on worked examples, and against an
// exact reference over a million values.
#include "numeric/Digits.h"
#include "numeric/Writer.h"
#include "support/ExactReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using numlet::numeric::DecimalDigits;
using numlet::reference::Reference17;

struct Conversion {
    std::string digits;
    int decpt;
    bool negative;
    bool operator==(const Conversion& o) const
    {
        return digits == o.digits && decpt == o.decpt && negative == o.negative;
    }
};

std::ostream& operator<<(std::ostream& os, const Conversion& c)
{
    return os << '"' << c.digits << "\" decpt " << c.decpt << (c.negative ? " negative" : "");
}

// The digit string a conversion stands for, zeros included.
Conversion Spelled(const DecimalDigits& d)
{
    Conversion c;
    for (std::int64_t i = 0; i < d.total; ++i) c.digits += d.At(i);
    c.decpt = d.decpt;
    c.negative = d.negative;
    return c;
}

Conversion Fixed(double value, int places)
{
    return Spelled(numlet::numeric::ToDecimalPlaces(value, places));
}

Conversion Significant(double value, int count)
{
    return Spelled(numlet::numeric::ToSignificantDigits(value, count));
}

TEST(DigitRules, WorkedExamples)
{
    // An exact half rounds up, after the 17-digit step.
    EXPECT_EQ(Fixed(0.25, 1), (Conversion{"3", 0, false}));
    EXPECT_EQ(Fixed(0.125, 2), (Conversion{"13", 0, false}));
    // Beyond the 17th significant digit only zeros.
    EXPECT_EQ(Fixed(0.1, 20), (Conversion{"10000000000000001000", 0, false}));
    EXPECT_EQ(Fixed(std::ldexp(1.0, 80), 0), (Conversion{"1208925819614629200000000", 25, false}));
    EXPECT_EQ(Fixed(1e-17, 20), (Conversion{"1000", -16, false}));
    // A carry into a new leading digit: one digit more counting places, the
    // same count counting significant digits.
    EXPECT_EQ(Fixed(9.96, 1), (Conversion{"100", 2, false}));
    EXPECT_EQ(Significant(9.96, 2), (Conversion{"10", 2, false}));
    EXPECT_EQ(Fixed(0.5, 0), (Conversion{"1", 1, false}));
    EXPECT_EQ(Fixed(0.96, 1), (Conversion{"10", 1, false}));
    // Below half a unit of the last place: no digits.
    EXPECT_EQ(Fixed(0.001, 2), (Conversion{"", -2, false}));
    EXPECT_EQ(Fixed(0.004, 2), (Conversion{"", -2, false}));
    EXPECT_EQ(Fixed(0.005, 2), (Conversion{"1", -1, false}));
    // Zero: all zeros and decpt 0; the sign is the sign bit.
    EXPECT_EQ(Fixed(0.0, 3), (Conversion{"000", 0, false}));
    EXPECT_EQ(Fixed(-0.0, 2), (Conversion{"00", 0, true}));
    EXPECT_EQ(Significant(0.0, 4), (Conversion{"0000", 0, false}));
    EXPECT_EQ(Significant(-1.5, 3), (Conversion{"150", 1, true}));
    // Negative places round to tens, hundreds, ...
    EXPECT_EQ(Fixed(12345.0, -2), (Conversion{"123", 5, false}));
    // Non-finite values.
    EXPECT_EQ(Fixed(std::numeric_limits<double>::infinity(), 2), (Conversion{"inf", 3, false}));
    EXPECT_EQ(Significant(-std::numeric_limits<double>::quiet_NaN(), 2), (Conversion{"nan", 3, true}));
}

TEST(DigitRules, TiesAtTheSeventeenthDigitGoToEven)
{
    // 2251799813685247.75 has 18 significant digits: an exact tie at 17.
    EXPECT_EQ(Significant(2251799813685247.75, 17).digits, "22517998136852478");
    EXPECT_EQ(Significant(2251799813685246.25, 17).digits, "22517998136852462");
    // Rounding twice: ...62|5 at 17 digits, then half up at 16.
    EXPECT_EQ(Significant(2251799813685246.25, 16).digits, "2251799813685246");
    EXPECT_EQ(Significant(2251799813685247.75, 16).digits, "2251799813685248");
}

TEST(DigitRules, HugeCountsAreCountedNotStored)
{
    const DecimalDigits fixed = numlet::numeric::ToDecimalPlaces(1.0, INT_MAX);
    EXPECT_EQ(fixed.total, std::int64_t{INT_MAX} + 1);
    EXPECT_EQ(fixed.stored, 17);
    const DecimalDigits significant = numlet::numeric::ToSignificantDigits(1.0, INT_MAX);
    EXPECT_EQ(significant.total, INT_MAX);
    EXPECT_EQ(numlet::numeric::ToDecimalPlaces(1.0, INT_MIN).total, 0);
}

// Keeps `keep` digits of a 17-digit string, half up; true on a carry.
bool KeepHalfUp(std::string& digits, long keep)
{
    if (keep >= 17) {
        digits += std::string(static_cast<std::size_t>(keep - 17), '0');
        return false;
    }
    if (keep < 0) {
        digits.clear();
        return false;
    }
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (!up) return false;
    for (long i = keep - 1; i >= 0; --i) {
        if (digits[static_cast<std::size_t>(i)] != '9') {
            ++digits[static_cast<std::size_t>(i)];
            return false;
        }
        digits[static_cast<std::size_t>(i)] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

Conversion ReferenceSignificant(double value, std::string digits, int decpt, int count)
{
    Conversion c{"", decpt, std::signbit(value)};
    if (KeepHalfUp(digits, count)) {
        digits.pop_back();
        ++c.decpt;
    }
    c.digits = digits;
    return c;
}

Conversion ReferenceFixed(double value, std::string digits, int decpt, int places)
{
    Conversion c{"", decpt, std::signbit(value)};
    const long keep = c.decpt + places;
    if (KeepHalfUp(digits, keep)) ++c.decpt;
    if (digits.empty()) c.decpt = -places;
    c.digits = digits;
    return c;
}

double FromBits(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

TEST(DigitRules, MatchTheExactReferenceOverAMillionValues)
{
    const std::uint64_t seed = 20261222;
    std::printf("reference check seed %" PRIu64 "\n", seed);
    std::mt19937_64 random(seed);
    int mismatches = 0;
    for (int i = 0; i < 1000000 && mismatches < 10; ++i) {
        double value;
        switch (i % 5) {
        case 0: // any finite bit pattern: the whole range, subnormals included
            do value = FromBits(random()); while (!std::isfinite(value) || value == 0);
            break;
        case 1: // quarters of 16-digit integers: exact ties at the 17th digit
            value = std::ldexp(static_cast<double>((random() >> 12) | (1ull << 52) | 1ull), -2);
            break;
        case 2: // exact binary fractions with short expansions: halves at every length
            value = std::ldexp(static_cast<double>(random() >> 40), -static_cast<int>(random() % 24));
            if (value == 0) value = 0.5;
            break;
        case 3: // subnormals
            value = FromBits(random() >> 12);
            if (value == 0) value = std::numeric_limits<double>::denorm_min();
            break;
        default: // log-uniform over the display range, 1e-12 to 1e18
            value = std::pow(10.0, -12.0 + 30.0 * static_cast<double>(random() >> 11) / 9007199254740992.0);
            break;
        }
        if (random() & 1) value = -value;

        int decpt;
        const std::string digits = Reference17(std::fabs(value), &decpt);
        const int count = static_cast<int>(random() % 22);
        const int places = static_cast<int>(random() % 24) - decpt - 2;
        const Conversion sig = Significant(value, count);
        const Conversion fix = Fixed(value, places);
        const Conversion refSig = ReferenceSignificant(value, digits, decpt, count);
        const Conversion refFix = ReferenceFixed(value, digits, decpt, places);
        if (!(sig == refSig)) {
            ++mismatches;
            ADD_FAILURE() << std::hexfloat << value << " count " << count << ": " << sig
                          << " expected " << refSig;
        }
        if (!(fix == refFix)) {
            ++mismatches;
            ADD_FAILURE() << std::hexfloat << value << " places " << places << ": " << fix
                          << " expected " << refFix;
        }
    }
}

TEST(BoundedWriter, CutsAtCapacityAndAlwaysTerminates)
{
    char out[8];
    std::memset(out, 'x', sizeof out);
    numlet::numeric::BoundedWriter text(out, 6);
    text.Text("abc").Fixed(1.25, 0, 2, '.').Char('z');
    EXPECT_EQ(text.Finish(), 5u);
    EXPECT_STREQ(out, "abc1.");
    EXPECT_EQ(out[6], 'x');
}

TEST(BoundedWriter, FieldWidthsOfEitherSign)
{
    char out[64];
    numlet::numeric::BoundedWriter(out, sizeof out).Char('[').Fixed(-1.5, 7, 1, '.').Char(']').Finish();
    EXPECT_STREQ(out, "[   -1.5]");
    numlet::numeric::BoundedWriter(out, sizeof out).Char('[').Fixed(-1.5, -7, 1, '.').Char(']').Finish();
    EXPECT_STREQ(out, "[-1.5   ]");
    EXPECT_EQ(numlet::numeric::BoundedWriter(out, sizeof out).Char('[').Fixed(1.5, INT_MIN, -1, '.').Char(']').Finish(), 63u);
    EXPECT_EQ(std::strlen(out), 63u);
}

} // namespace
