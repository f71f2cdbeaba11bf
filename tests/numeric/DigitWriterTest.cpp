// The fixed-width digit writer and the half-up cut of 17-digit integers.
#include "numeric/DigitWriter.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

using numlet::numeric::CutDigits;
using numlet::numeric::CutHalfUp;
using numlet::numeric::DivideByPowerOfTen;
using numlet::numeric::FourDigitText;
using numlet::numeric::kPowersOfTen64;
using numlet::numeric::WriteDigits;

struct WriteCase {
    std::uint64_t value;
    int count;
    const char* text;
};

TEST(WriteDigits, WritesExactlyCountDigits)
{
    const WriteCase cases[] = {
        {0, 0, ""},
        {7, 1, "7"},
        {42, 5, "00042"},
        {12345678, 8, "12345678"},
        {123456789, 9, "123456789"},
        {10000000000000000ull, 17, "10000000000000000"},
        {99999999999999999ull, 17, "99999999999999999"},
        {12345678901234567ull, 17, "12345678901234567"},
        {18446744073709551615ull, 20, "18446744073709551615"},
        {1, 20, "00000000000000000001"},
        // Wider values give their low digits.
        {12345, 3, "345"},
        {123456789012ull, 9, "456789012"},
    };
    for (const WriteCase& c : cases) {
        char out[32];
        std::memset(out, '#', sizeof out);
        char* end = WriteDigits(out, c.value, c.count);
        EXPECT_EQ(end, out + c.count);
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(c.count)), c.text) << c.value;
        EXPECT_EQ(out[c.count], '#') << "wrote past the digits of " << c.value;
    }
}

TEST(WriteDigits, MatchesPrintfOnRandomValues)
{
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t value = random() >> (random() % 64);
        char expected[32];
        const int count = std::snprintf(expected, sizeof expected, "%" PRIu64, value);
        char out[32];
        WriteDigits(out, value, count);
        ASSERT_EQ(std::string(out, static_cast<std::size_t>(count)), expected);
    }
}

// Eight digits come from a chain of fixed-point multiplications: every
// value they can have.
TEST(WriteDigits, EveryEightDigitValue)
{
    char out[8];
    for (std::uint32_t v = 0; v < 100000000u; ++v) {
        WriteDigits(out, v, 8);
        std::uint32_t back = 0;
        bool digits = true;
        for (char c : out) {
            digits = digits && c >= '0' && c <= '9';
            back = back * 10 + static_cast<std::uint32_t>(c - '0');
        }
        ASSERT_TRUE(digits && back == v) << std::string(out, sizeof out) << " for " << v;
        // Without the leading zeros: the same digits from the first
        // non-zero one (the last for zero).
        char shortest[8];
        const int count = numlet::numeric::WriteUpToEightDigits(shortest, v);
        int first = 0;
        while (first < 7 && out[first] == '0') ++first;
        ASSERT_EQ(std::string(shortest, static_cast<std::size_t>(count)),
                  std::string(out + first, static_cast<std::size_t>(8 - first)))
            << v;
    }
}

struct CutCase {
    std::uint64_t n17;
    int keep;
    std::uint64_t digits;
    bool carry;
};

TEST(CutHalfUp, RoundsHalfUpOnTheFirstDigitDropped)
{
    const CutCase cases[] = {
        {12345678901234567ull, 3, 123, false},
        {12350000000000000ull, 3, 124, false}, // half up, not to even
        {12250000000000000ull, 3, 123, false},
        {12349999999999999ull, 3, 123, false},
        {12345678901234567ull, 16, 1234567890123457ull, false},
        {99999999999999994ull, 16, 9999999999999999ull, false},
        // Carries into a new leading digit.
        {99999999999999995ull, 16, 1000000000000000ull, true},
        {99999999999999999ull, 1, 1, true},
        {95000000000000000ull, 1, 1, true},
        {94999999999999999ull, 1, 9, false},
        {99500000000000000ull, 2, 10, true},
        // Nothing kept: only a leading digit of 5 or more rounds up.
        {50000000000000000ull, 0, 0, true},
        {49999999999999999ull, 0, 0, false},
        {99999999999999999ull, -1, 0, false},
        // All 17 and more: nothing to cut.
        {12345678901234567ull, 17, 12345678901234567ull, false},
        {99999999999999999ull, 40, 99999999999999999ull, false},
    };
    for (const CutCase& c : cases) {
        const CutDigits cut = CutHalfUp(c.n17, c.keep);
        EXPECT_EQ(cut.digits, c.digits) << c.n17 << " keep " << c.keep;
        EXPECT_EQ(cut.carry, c.carry) << c.n17 << " keep " << c.keep;
    }
}

// Against the cut done on the digit string.
TEST(CutHalfUp, MatchesTheCutOfTheDigitString)
{
    std::mt19937_64 random(13);
    for (int i = 0; i < 100000; ++i) {
        // Runs of nines and fives make carries and halves frequent.
        std::uint64_t n = 1 + random() % 9;
        for (int d = 1; d < 17; ++d) {
            const std::uint64_t r = random() % 4;
            n = n * 10 + (r == 0 ? 9 : r == 1 ? 5 : r == 2 ? 0 : random() % 10);
        }
        const int keep = static_cast<int>(random() % 17);
        std::string text = std::to_string(n);
        const bool up = text[static_cast<std::size_t>(keep)] >= '5';
        std::string kept = text.substr(0, static_cast<std::size_t>(keep));
        bool carry = false;
        if (up) {
            int j = keep - 1;
            while (j >= 0 && kept[static_cast<std::size_t>(j)] == '9') kept[static_cast<std::size_t>(j--)] = '0';
            if (j >= 0) {
                ++kept[static_cast<std::size_t>(j)];
            } else {
                carry = true;
                if (keep > 0) kept = "1" + kept.substr(1);
            }
        }
        const CutDigits cut = CutHalfUp(n, keep);
        ASSERT_EQ(cut.carry, carry) << n << " keep " << keep;
        ASSERT_EQ(keep == 0 ? std::string() : std::to_string(cut.digits), kept) << n << " keep " << keep;
    }
}

// The division by a power of ten through a reciprocal, at the multiples of
// the divisor and next to them, where a quotient one off would show, up to
// the largest numerator it serves (2^57 - 1), and at random.
TEST(DivideByPowerOfTen, IsTheQuotientForEveryNumeratorBelow2To57)
{
    constexpr std::uint64_t kLimit = (1ull << 57) - 1;
    std::mt19937_64 random(29);
    for (int k = 1; k <= 17; ++k) {
        const std::uint64_t d = kPowersOfTen64[k];
        const std::uint64_t edges[] = {0, 1, d - 1, d, d + 1, kLimit, kLimit - 1,
                                       (kLimit / d) * d, (kLimit / d) * d - 1};
        for (const std::uint64_t n : edges) {
            if (n > kLimit) continue;
            ASSERT_EQ(DivideByPowerOfTen(n, k), n / d) << n << " / 10^" << k;
        }
        for (int i = 0; i < 20000; ++i) {
            const std::uint64_t q = random() % (kLimit / d + 1);
            for (const std::uint64_t n : {q * d, q * d - 1, q * d + d - 1}) {
                if (n > kLimit) continue;
                ASSERT_EQ(DivideByPowerOfTen(n, k), n / d) << n << " / 10^" << k;
            }
            const std::uint64_t n = random() & kLimit;
            ASSERT_EQ(DivideByPowerOfTen(n, k), n / d) << n << " / 10^" << k;
        }
    }
}

// The four characters of a number below 10^4, first in the lowest byte.
TEST(FourDigitText, HoldsTheFourDigitsFirstInTheLowestByte)
{
    for (std::uint32_t value = 0; value < 10000; ++value) {
        const std::uint32_t word = FourDigitText(value);
        char text[5];
        for (int i = 0; i < 4; ++i) text[i] = static_cast<char>(word >> (8 * i));
        text[4] = '\0';
        char expected[8];
        std::snprintf(expected, sizeof expected, "%04u", static_cast<unsigned>(value));
        ASSERT_STREQ(text, expected);
    }
}

} // namespace
