#include "numeric/ReadBack.h"

#include "numeric/DigitWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using numlet::numeric::ReadBackWhole;

// Against the C library's correctly rounded reader, on the digit strings
// the formatter reads back (up to 23 digits) and on the rounding cases
// around halfway points.
TEST(ReadBackWhole, MatchesTheDecimalReader)
{
    std::mt19937_64 random(20261226);
    for (int i = 0; i < 300000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        std::uint64_t head = random() % numlet::numeric::kPowersOfTen64[digits];
        if (head == 0) head = 1;
        if (i % 3 == 0) {
            // A halfway point or next to one: the bits below the 53rd are
            // 100...0 give or take one.
            head = ((random() >> 11) << 1 | 1) * 1024 + 512 - 1 + random() % 3;
            head %= numlet::numeric::kPowersOfTen64[17];
        }
        const int zeros = static_cast<int>(random() % (24 - std::to_string(head).size()));
        const std::string text = std::to_string(head) + std::string(static_cast<std::size_t>(zeros), '0');
        ASSERT_EQ(ReadBackWhole(head, zeros), std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(ReadBackWhole, Edges)
{
    struct Case {
        std::uint64_t head;
        int zeros;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, "1"},
        {9007199254740993ull, 0, "9007199254740993"},  // a tie, to even
        {9007199254740995ull, 0, "9007199254740995"},  // a tie, to even (up)
        {99999999999999999ull, 6, "99999999999999999000000"},
        {1, 22, "10000000000000000000000"},
        {3, 37, "30000000000000000000000000000000000000"},
        {18446744073709551615ull, 0, "18446744073709551615"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadBackWhole(c.head, c.zeros), std::strtod(c.text, nullptr)) << c.text;
    }
}

} // namespace
