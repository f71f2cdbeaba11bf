// The numeric texts under a host locale whose decimal point is ",": only the
// plain scientific form writes the locale's point, every other form ".".
// The locale comes from LOCPATH, where the test fixture made de_DE.UTF-8
// with localedef, or from the system.
#include "Numlet.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <ostream>
#include <string>

namespace {

constexpr unsigned long TRIM = FMT_TRIM_ZEROS;
constexpr unsigned long ALWAYS = FMT_ALWAYS_EXPONENT;
constexpr unsigned long SIG = FMT_SIGNIFICANT;
constexpr unsigned long ENG = FMT_ENGINEERING;

struct LocaleCase {
    double value;
    int representation;
    int precision;
    int digits;
    unsigned long flags;
    const char* inC;
    const char* inComma;
};

std::ostream& operator<<(std::ostream& os, const LocaleCase& c)
{
    return os << "value " << c.value << " rep " << c.representation << " precision "
              << c.precision << " digits " << c.digits << " flags 0x" << std::hex << c.flags
              << std::dec;
}

std::string Format(const LocaleCase& c)
{
    char buffer[NUMLET_MIN_BUFFER_SIZE];
    const unsigned length =
        fNumletIntoBuffer(c.value, static_cast<eRepresentation>(c.representation), c.precision,
                          c.digits, c.flags, buffer, sizeof buffer);
    return std::string(buffer, length);
}

// Sets LC_ALL to a locale with a "," point for the test, and back to "C".
class CommaLocale : public testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override
    {
        const char* name = std::setlocale(LC_ALL, "de_DE.UTF-8");
        if (name == nullptr || std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
            std::setlocale(LC_ALL, "C");
            GTEST_SKIP() << "no de_DE.UTF-8 locale with a \",\" point: localedef could not "
                            "make one under LOCPATH (it needs the locale sources of "
                            "Debian's locales package) and the system has none";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(CommaLocale, OnlyThePlainScientificFormFollowsIt)
{
    const LocaleCase& c = GetParam();
    EXPECT_EQ(Format(c), c.inComma);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(Format(c), c.inC);
}

INSTANTIATE_TEST_SUITE_P(Forms, CommaLocale, testing::Values(
    // Representation 0: the plain scientific form from 1e10, and below 1e-5
    // when precision and digits are both negative (printf's 6 decimals).
    LocaleCase{12345.678, 0, 2, 10, 0, " 12345.68", " 12345.68"},
    LocaleCase{1e12, 0, 2, 10, 0, " 1.00e+12", " 1,00e+12"},
    LocaleCase{-2.5e10, 0, 1, 10, TRIM, "-2.5e+10", "-2,5e+10"},
    LocaleCase{1e-6, 0, -1, -1, 0, " 0.000000", " 0,000000"},
    // Representations 1 and 2 always write ".".
    LocaleCase{3.14159, 1, 2, 10, 0, "3.14", "3.14"},
    LocaleCase{3.14159, 1, 2, 8, FMT_FIELD_WIDTH, "    3.14", "    3.14"},
    LocaleCase{1e12, 1, 1, 10, 0, "1000000000000.0", "1000000000000.0"},
    LocaleCase{0.1, 2, 0, 0, 0, "0.10000000000000001", "0.10000000000000001"},
    LocaleCase{1.5e-20, 2, 0, 0, 0, "1.5000000000000001e-20", "1.5000000000000001e-20"},
    // Representation 3: plain scientific, always and outside the range.
    LocaleCase{12345.678, 3, 2, 10, ALWAYS, " 1.23e+4", " 1,23e+4"},
    LocaleCase{1e12, 3, 2, 10, 0, " 1.00e+12", " 1,00e+12"},
    LocaleCase{12345.678, 3, 2, 10, 0, " 12345.68", " 12345.68"},
    // Engineering writes "." up to 1e305 and hands over above it.
    LocaleCase{12345.678, 3, 2, 10, ALWAYS | ENG, " 12.3e+3", " 12.3e+3"},
    LocaleCase{1e12 * 1.5, 3, 2, 10, ENG, " 1.5e+12", " 1.5e+12"},
    LocaleCase{1e305, 3, 2, 10, ALWAYS | ENG, " 100e+303", " 100e+303"},
    LocaleCase{2e305, 3, 2, 10, ALWAYS | ENG, " 2.00e+305", " 2,00e+305"},
    LocaleCase{-3e306, 3, 2, 10, ENG, "-3.00e+306", "-3,00e+306"},
    // Significant digits, with and without engineering, write ".".
    LocaleCase{0.00012345, 3, 3, 10, ALWAYS | SIG, " 1.23e-4", " 1.23e-4"},
    LocaleCase{1.5e12, 3, 3, 10, SIG, " 1.5e+12", " 1.5e+12"},
    LocaleCase{12345.678, 3, 3, 10, ALWAYS | SIG | ENG, " 12.3e+3", " 12.3e+3"},
    LocaleCase{2e306, 3, 3, 10, ALWAYS | SIG | ENG, " 2e+306", " 2e+306"}));

} // namespace
