// The 17-digit engine: worked examples, and against the exact reference over
// more than a million values from every part of the double range.
#include "numeric/Decimal17.h"
#include "numeric/WideMultiply.h"
#include "support/ExactReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using numlet::numeric::Decimal17;
using numlet::numeric::ExactDecimal17;
using numlet::numeric::FastDecimal17;
using numlet::numeric::ToDecimal17;

// memcpy reads the bits without breaking the aliasing rules a pointer cast would break. With its
// inverse, Bits, it lets the tests step through doubles by integer arithmetic.
double FromBits(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::uint64_t Bits(double d)
{
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

struct Example {
    double value;
    std::uint64_t digits;
    // The value is 0.digits times 10^decpt: 123.456 has decpt 3, 1.0 has 1 and 0.000123 has -3.
    int decpt;
};

TEST(Decimal17, WorkedExamples)
{
    // In the tie rows, 2251799813685247.75 has the digits 22517998136852477|5; the 17th is odd, so
    // it goes up to 8. 2251799813685246.25 ends in 2|5 and stays.
    const Example examples[] = {
        {1.0, 10000000000000000ull, 1},
        {0.1, 10000000000000001ull, 0},
        {1e300, 10000000000000001ull, 301},
        {123.456, 12345600000000000ull, 3},
        {0.000123, 12300000000000001ull, -3},
        {DBL_MAX, 17976931348623157ull, 309},
        {DBL_MIN, 22250738585072014ull, -307},
        {std::numeric_limits<double>::denorm_min(), 49406564584124654ull, -323},
        {FromBits(0x000fffffffffffffull), 22250738585072009ull, -307}, // largest subnormal
        // Exact ties at the 17th digit go to even.
        {2251799813685247.75, 22517998136852478ull, 16},
        {2251799813685246.25, 22517998136852462ull, 16},
        {4503599627370495.5 / 4, 11258999068426239ull, 16}, // 11258999068426238|75
        // Whole numbers with more than 17 digits.
        {std::ldexp(1.0, 80), 12089258196146292ull, 25},
        {1e23, 99999999999999992ull, 23},
        // The sign bit is ignored.
        {-0.5, 50000000000000000ull, 0},
    };
    for (const Example& e : examples) {
        const Decimal17 d = ToDecimal17(e.value);
        EXPECT_EQ(d.digits, e.digits) << std::hexfloat << e.value;
        EXPECT_EQ(d.decpt, e.decpt) << std::hexfloat << e.value;
    }
}

// Seventeen significant digits start with a non-zero one, so digits 0 cannot be mistaken for a
// converted value. The engine and its exact path must agree on this.
TEST(Decimal17, ZeroAndNonFiniteGiveNoDigits)
{
    const double values[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double v : values) {
        const Decimal17 d = ToDecimal17(v);
        EXPECT_EQ(d.digits, 0u) << v;
        EXPECT_EQ(d.decpt, 0) << v;
        const Decimal17 exact = ExactDecimal17(v);
        EXPECT_EQ(exact.digits, 0u) << v;
        EXPECT_EQ(exact.decpt, 0) << v;
    }
}

TEST(WideMultiply, PiecesGiveTheFullProduct)
{
    struct Case {
        std::uint64_t a, b, high, low;
    };
    // The third row follows from (2^64 - 1)^2 = 2^128 - 2^65 + 1: the high half is 2^64 - 2 and
    // the low half 1.
    const Case cases[] = {
        {0, ~0ull, 0, 0},
        {1, ~0ull, 0, ~0ull},
        {~0ull, ~0ull, ~0ull - 1, 1},
        {1ull << 32, 1ull << 32, 1, 0},
        {0xffffffffull, 0xffffffffull, 0, 0xfffffffe00000001ull},
        {0x8000000000000000ull, 2, 1, 0},
        {0x123456789abcdef0ull, 0x0fedcba987654321ull, 0x0121fa00ad77d742ull, 0x2236d88fe5618cf0ull},
    };
    for (const Case& c : cases) {
        const numlet::numeric::Wide128 p = numlet::numeric::MultiplyWideByPieces(c.a, c.b);
        EXPECT_EQ(p.high, c.high) << std::hex << c.a << " * " << c.b;
        EXPECT_EQ(p.low, c.low) << std::hex << c.a << " * " << c.b;
        const numlet::numeric::Wide128 q = numlet::numeric::MultiplyWide(c.a, c.b);
        EXPECT_EQ(q.high, c.high);
        EXPECT_EQ(q.low, c.low);
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // The random shift of 0 to 63 bits gives b many different lengths, so small factors are
        // covered too.
        const std::uint64_t a = random(), b = random() >> (random() % 64);
        const numlet::numeric::Wide128 p = numlet::numeric::MultiplyWideByPieces(a, b);
        const numlet::numeric::Wide128 q = numlet::numeric::MultiplyWide(a, b);
        // Unsigned multiplication wraps modulo 2^64, so a * b is exactly the low half. The high
        // half has no such check and is compared between the two functions.
        ASSERT_EQ(p.low, a * b);
        ASSERT_EQ(p.high, q.high) << std::hex << a << " * " << b;
    }
}

// The values of the reference check, by kind. Each kind counts its
// values; the fast path's misses are counted on the random kinds.
class ReferenceCheck : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each one starts from the same seed with its
    // counts at zero, whichever tests ran before.
    std::mt19937_64 random{kSeed};
    int mismatches = 0;
    long checked = 0;

    static constexpr std::uint64_t kSeed = 20261225;

    void Check(double value)
    {
        ++checked;
        int decpt;
        const std::string expected = numlet::reference::Reference17(std::fabs(value), &decpt);
        // The engine, and its exact path on its own.
        for (const Decimal17 d : {ToDecimal17(value), ExactDecimal17(value)}) {
            char got[24];
            // Zero padding makes a result with too few digits differ from the expected text. The
            // buffer also holds the 20 digits of the largest 64-bit number.
            std::snprintf(got, sizeof got, "%017" PRIu64, d.digits);
            if (expected != got || decpt != d.decpt) {
                ++mismatches;
                ADD_FAILURE() << std::hexfloat << value << ": " << got << " decpt " << d.decpt << ", expected "
                              << expected << " decpt " << decpt;
            }
        }
        ASSERT_LT(mismatches, 10);
    }

    // The value and its neighbours up to `ulps` steps on either side.
    void CheckAround(double value, int ulps)
    {
        const std::uint64_t bits = Bits(value);
        for (int i = -ulps; i <= ulps; ++i) {
            // Neighbouring doubles of one sign have neighbouring bit patterns. A negative i
            // becomes a large unsigned number and the sum wraps, which subtracts. Around
            // denorm_min, bits 1, the steps reach zero and then NaN patterns, and above DBL_MAX
            // comes infinity; the next line drops them.
            const double v = FromBits(bits + static_cast<std::uint64_t>(static_cast<std::int64_t>(i)));
            if (std::isfinite(v) && v > 0) Check(v);
        }
    }

    // Positive finite non-zero bit patterns.
    double AnyFinite()
    {
        double v;
        // The shift clears the sign bit; the loop draws again for zero, infinity and NaN.
        do v = FromBits(random() >> 1); while (!std::isfinite(v) || v == 0);
        return v;
    }
};

TEST_F(ReferenceCheck, EveryPowerOfTenAndTwoAndTheirNeighbours)
{
    // These are the powers of ten a double can hold: 1e-324 would round to zero and 1e309 to
    // infinity.
    for (int k = -323; k <= 308; ++k) {
        const std::string text = "1e" + std::to_string(k);
        CheckAround(std::strtod(text.c_str(), nullptr), 3);
    }
    for (int e = -1074; e <= 1023; ++e) CheckAround(std::ldexp(1.0, e), 3);
    CheckAround(DBL_MAX, 3);
    CheckAround(DBL_MIN, 3);
    CheckAround(std::numeric_limits<double>::denorm_min(), 3);
    std::printf("checked %ld values\n", checked);
}

// m * 2^-j with m odd has exactly the significant digits of m * 5^j, the
// last one a 5; with 18 of them, the value is an exact tie at the 17th.
TEST_F(ReferenceCheck, ExactTiesAndTheirNeighbours)
{
    std::printf("seed %" PRIu64 "\n", kSeed);
    int ties = 0;
    for (int i = 0; i < 100000; ++i) {
        const int j = 2 + static_cast<int>(random() % 24); // 5^j < 10^18 up to j = 25
        std::uint64_t five = 1;
        for (int t = 0; t < j; ++t) five *= 5;
        // The bounds keep m * 5^j at 18 digits: low is 10^17 / 5^j rounded up, and high stays
        // below 10^18 / 5^j. The limit 2^53 - 1 lets a double hold m exactly.
        const std::uint64_t low = (100000000000000000ull + five - 1) / five;
        const std::uint64_t high = std::min((1000000000000000000ull - 1) / five, (1ull << 53) - 1);
        if (low > high) continue;
        const std::uint64_t m = (low + random() % (high - low + 1)) | 1;
        // Setting the last bit can push m past high. For j = 24 high is 16, and 16 | 1 = 17 would
        // give a product of 19 digits, no longer a tie at the 17th.
        if (m > high) continue;
        const double value = std::ldexp(static_cast<double>(m), -j);
        Decimal17 fast;
        // The fast path has to decide exact ties itself and not report them as undecided.
        EXPECT_TRUE(FastDecimal17(value, &fast)) << std::hexfloat << value;
        CheckAround(value, 1);
        ++ties;
    }
    // Skipped rounds check nothing, so this makes sure that enough ties were really tested.
    EXPECT_GT(ties, 50000);
    std::printf("checked %ld values, %d exact ties\n", checked, ties);
}

TEST_F(ReferenceCheck, RandomValuesOverTheWholeRange)
{
    std::printf("seed %" PRIu64 "\n", kSeed);
    long misses = 0;
    long random_values = 0;
    const auto count_miss = [&](double v) {
        Decimal17 d;
        ++random_values;
        // A false return means undecided, not wrong, so it is counted here and limited at the end.
        if (!FastDecimal17(v, &d)) ++misses;
    };
    for (int i = 0; i < 900000; ++i) {
        double value;
        switch (i % 3) {
        case 0: // any finite bit pattern
            value = AnyFinite();
            break;
        case 1: // subnormals
            // 52 random bits fill the fraction and leave the exponent zero, which makes a
            // subnormal, or zero, replaced on the next line.
            value = FromBits(random() >> 12);
            if (value == 0) value = std::numeric_limits<double>::denorm_min();
            break;
        default: // log-uniform 1e-300 to 1e300
            // The shift leaves 53 bits, and dividing by 2^53 gives a fraction from 0 up to but not
            // including 1, which spreads the exponent evenly.
            value = std::pow(10.0, -300.0 + 600.0 * static_cast<double>(random() >> 11) / 9007199254740992.0);
            break;
        }
        if (random() & 1) value = -value;
        count_miss(value);
        Check(value);
    }
    std::printf("checked %ld values; fast path undecided on %ld of %ld\n", checked, misses, random_values);
    // Fewer than one value in 10,000 may be undecided: of 900,000 values, at most 89.
    EXPECT_LT(misses * 10000, random_values);
}

} // namespace
