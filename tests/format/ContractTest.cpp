// What Numlet.h promises about the numeric exports: its limits as macros,
// the texts of infinities and NaN in every form, and the getter order.
#include "Numlet.h"
#include "format/RecordingOptions.h"
#include "support/ShortenOptionsHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

double NegativeNaN()
{
    return std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0);
}

std::string Buffer(double value, int representation, int precision, int digits,
                   unsigned long flags)
{
    char buffer[NUMLET_MIN_BUFFER_SIZE];
    const unsigned length = fNumletIntoBuffer(value, static_cast<eRepresentation>(representation),
                                              precision, digits, flags, buffer, sizeof buffer);
    return std::string(buffer, length);
}

using Options = RecordingOptions;

std::string WithOptions(Options& options, double value)
{
    char buffer[NUMLET_MIN_BUFFER_SIZE];
    const unsigned length = fNumletNewIntoBuffer(&options, value, buffer, sizeof buffer, false);
    return std::string(buffer, length);
}

// 1/3 has no zero among its first 17 digits, so its text shows how many
// significant digits were written; digits past the 17th are zeros, which
// representation 2 removes.
std::size_t SignificantDigits(const std::string& text)
{
    const std::size_t point = text.find("0.");
    return point == std::string::npos ? 0 : text.size() - point - 2;
}

TEST(Limits, SignificantDigitsOfRepresentation2)
{
    EXPECT_EQ(SignificantDigits(Buffer(1.0 / 3, eRepSignificantDigits, 0, 3, 0)),
              std::size_t{std::min(NUMLET_BUFFER_SIGNIFICANT_DIGITS, 17)});
    EXPECT_EQ(Buffer(0.1, eRepSignificantDigits, 0, 3, 0), "0.10000000000000001");
    Options options;
    options.representation = eRepSignificantDigits;
    options.digits = -1;
    EXPECT_EQ(SignificantDigits(WithOptions(options, 1.0 / 3)),
              std::size_t{NUMLET_DEFAULT_SIGNIFICANT_DIGITS});
}

TEST(Limits, ExponentThresholds)
{
    // The bound applies to the rounded value.
    EXPECT_EQ(Buffer(NUMLET_DECIMAL_EXPONENT_FROM - 0.01, eRepDecimalPlaces, 2, 10, 0),
              " 9999999999.99");
    EXPECT_EQ(Buffer(NUMLET_DECIMAL_EXPONENT_FROM - 0.01, eRepDecimalPlaces, 1, 10, 0),
              " 1.0e+10");
    EXPECT_EQ(Buffer(NUMLET_DECIMAL_EXPONENT_FROM, eRepDecimalPlaces, 2, 10, 0), " 1.00e+10");

    const unsigned long engineering = FMT_ALWAYS_EXPONENT | FMT_ENGINEERING;
    EXPECT_EQ(Buffer(NUMLET_ENGINEERING_MAX, eRepScientific, 2, 10, engineering), " 100e+303");
    EXPECT_EQ(Buffer(std::nextafter(NUMLET_ENGINEERING_MAX, kInf), eRepScientific, 2, 10,
                     engineering),
              " 1.00e+305");
}

TEST(Limits, SplitPartsOfALongName)
{
    // Without separators the prefix, split off first, takes the text left:
    // the first NUMLET_NAME_WORK_BUDGET bytes.
    const std::string name(3000, 'a');
    std::vector<char> prefix(name.size() + 1, '\x7f');
    std::vector<char> middle(name.size() + 1, '\x7f');
    std::vector<char> suffix(name.size() + 1, '\x7f');
    ShortenOptionsHost options;
    SplitObjectName(&options, name.c_str(), prefix.data(), middle.data(), suffix.data());
    EXPECT_EQ(std::strlen(prefix.data()), std::size_t{NUMLET_NAME_WORK_BUDGET});
    EXPECT_EQ(prefix[NUMLET_NAME_PART_SIZE], '\x7f');
    EXPECT_LT(std::strlen(suffix.data()), std::size_t{NUMLET_NAME_PART_SIZE});
}

// One form: representation and flags, and the texts of inf, -inf, nan and
// a NaN with its sign bit set.
struct NonFinite {
    int representation;
    unsigned long flags;
    const char* inf;
    const char* minusInf;
    const char* nan;
    const char* minusNan;
};

std::ostream& operator<<(std::ostream& os, const NonFinite& f)
{
    return os << "rep " << f.representation << " flags 0x" << std::hex << f.flags << std::dec;
}

class NonFiniteTexts : public testing::TestWithParam<NonFinite> {};

TEST_P(NonFiniteTexts, InEveryForm)
{
    const NonFinite& f = GetParam();
    // 8 digits: the field of FMT_FIELD_WIDTH.
    EXPECT_EQ(Buffer(kInf, f.representation, 2, 8, f.flags), f.inf);
    EXPECT_EQ(Buffer(-kInf, f.representation, 2, 8, f.flags), f.minusInf);
    EXPECT_EQ(Buffer(std::numeric_limits<double>::quiet_NaN(), f.representation, 2, 8, f.flags),
              f.nan);
    EXPECT_EQ(Buffer(NegativeNaN(), f.representation, 2, 8, f.flags), f.minusNan);
}

constexpr unsigned long ALWAYS = FMT_ALWAYS_EXPONENT;
constexpr unsigned long SIG = FMT_SIGNIFICANT;
constexpr unsigned long ENG = FMT_ENGINEERING;

INSTANTIATE_TEST_SUITE_P(Forms, NonFiniteTexts, testing::Values(
    NonFinite{0, 0, " inf", "-inf", " nan", "-nan"},
    NonFinite{0, FMT_WHOLE_NUMBER | FMT_TRIM_ZEROS, " inf", "-inf", " nan", "-nan"},
    NonFinite{1, 0, "inf", "-inf", "nan", "-nan"},
    NonFinite{1, FMT_FIELD_WIDTH, "     inf", "    -inf", "     nan", "    -nan"},
    NonFinite{2, 0, "", "", "", ""},
    NonFinite{3, 0, " inf", "-inf", " nan", " -nan"},
    NonFinite{3, ALWAYS, " inf", "-inf", " nan", " -nan"},
    NonFinite{3, SIG, " inf", "-inf", " nan", " -nan"},
    NonFinite{3, ALWAYS | SIG, " inf", "-inf", " nan", " -nan"},
    NonFinite{3, ALWAYS | SIG | ENG, " inf", "-inf", " nan", " -nan"},
    NonFinite{3, SIG | ENG, " inf", "-inf", " nan", " -nan"},
    NonFinite{3, ENG, " inf", "-inf", " nan", "-nan"},
    NonFinite{3, ALWAYS | ENG, " inf", "-inf", " nan", "-nan"}));

// The buffer exports write representation 2 and the exponent forms of
// representation 3 straight from the value; fNumlet takes the whole form
// choice. Each case's text is the same through all three exports.
struct RouteCase {
    double value;
    int representation;
    int precision;
    int digits;
    unsigned long flags;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const RouteCase& c)
{
    return os << c.value << " rep " << c.representation << " precision " << c.precision
              << " digits " << c.digits << " flags 0x" << std::hex << c.flags << std::dec
              << " -> \"" << c.expected << '"';
}

class EveryExport : public testing::TestWithParam<RouteCase> {};

TEST_P(EveryExport, GivesTheSameText)
{
    const RouteCase& c = GetParam();
    EXPECT_EQ(Buffer(c.value, c.representation, c.precision, c.digits, c.flags), c.expected)
        << "fNumletIntoBuffer";
    Options options;
    options.representation = c.representation;
    options.precision = c.precision;
    options.digits = c.digits;
    options.trimZeros = (c.flags & FMT_TRIM_ZEROS) != 0;
    options.wholeNumber = (c.flags & FMT_WHOLE_NUMBER) != 0;
    options.alwaysExponent = (c.flags & ALWAYS) != 0;
    options.engineering = (c.flags & ENG) != 0;
    // Representation 2 through the options counts `digits`: the buffer
    // export's 20 digits are 17 at most.
    if (c.representation == eRepSignificantDigits) options.digits = 17;
    EXPECT_EQ(WithOptions(options, c.value), c.expected) << "fNumletNewIntoBuffer";
    const char* text = fNumlet(&options, c.value);
    EXPECT_EQ(std::string(text != nullptr ? text : ""), c.expected) << "fNumlet";
}

INSTANTIATE_TEST_SUITE_P(ShortcutForms, EveryExport, testing::Values(
    // Representation 2: zero keeps its point unless a whole number is asked for.
    RouteCase{0.0, 2, 0, 3, 0, "0."},
    RouteCase{0.0, 2, 0, 3, FMT_WHOLE_NUMBER, "0"},
    RouteCase{-0.0, 2, 0, 3, FMT_WHOLE_NUMBER, "-0."},
    RouteCase{12345.678, 2, 0, 3, FMT_WHOLE_NUMBER, "12345.678"},
    RouteCase{-0.05, 2, 0, 3, 0, "-5.0000000000000003e-2"},
    // The plain scientific form, and its trimmed text.
    RouteCase{12345.678, 3, 3, 10, ALWAYS, " 1.235e+4"},
    RouteCase{-0.0, 3, 3, 10, ALWAYS, " -0.000"},
    RouteCase{2.5, 3, 0, 10, ALWAYS, " 3"},
    RouteCase{9.9996, 3, 3, 10, ALWAYS, " 1.000e+1"},
    RouteCase{1.5e-300, 3, 3, 10, ALWAYS | FMT_TRIM_ZEROS, " 1.5e-300"},
    RouteCase{0.1, 3, 16, 10, ALWAYS, " 1.0000000000000001e-1"},
    // Engineering: the mantissa's double arithmetic, hand-overs to the
    // fixed text, no renormalisation after rounding.
    RouteCase{12345.678, 3, 3, 10, ALWAYS | ENG, " 12.35e+3"},
    RouteCase{12345.0, 3, 3, 10, ALWAYS | ENG, " 12.35e+3"},
    RouteCase{-0.00012345, 3, 7, 10, ALWAYS | ENG, "-123.4e-6"},
    RouteCase{999999.0, 3, 2, 10, ALWAYS | ENG, " 1000e+3"},
    RouteCase{999.9996, 3, 3, 10, ALWAYS | ENG, " 1e+3"},
    RouteCase{999.9994, 3, 3, 10, ALWAYS | ENG, " 999.999"},
    RouteCase{12.5, 3, 3, 10, ALWAYS | ENG, " 12.5"},
    RouteCase{-0.0004, 3, 3, 10, ALWAYS | ENG, "-0"},
    RouteCase{0.0006, 3, 3, 10, ALWAYS | ENG, " 1e-3"},
    RouteCase{0.25, 3, 1, 10, ALWAYS | ENG, " 300e-3"},
    RouteCase{1.5e22, 3, 3, 10, ALWAYS | ENG, " 15e+21"},
    RouteCase{1.2345678901234567e300, 3, 9, 10, ALWAYS | ENG, " 1.23456789e+300"}));

TEST(GetterOrder, IsTheSameForEveryRepresentationAndBothExports)
{
    const std::vector<std::string> expected{
        "GetDigits", "GetRepresentation", "GetPrecision", "UseWholeNumber", "AlwaysExponent",
        "UseSignificantDigits", "UseEngineering", "UseFieldWidth", "ShowTrailingZeros"};
    for (int representation = eRepDecimalPlaces; representation <= eRepScientific + 1;
         ++representation) {
        Options options;
        options.representation = representation;
        WithOptions(options, 1234.5);
        EXPECT_EQ(options.calls, expected) << "fNumletNewIntoBuffer, rep " << representation;
        options.calls.clear();
        fNumlet(&options, 1234.5);
        EXPECT_EQ(options.calls, expected) << "fNumlet, rep " << representation;
    }
}

} // namespace
