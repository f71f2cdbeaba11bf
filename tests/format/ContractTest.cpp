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

// copysign sets only the sign bit and leaves the value a quiet NaN. A comparison could not confirm
// the sign, since NaN compares unequal to everything; the written text has to show it.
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

// The settings come from the getters of `options` here, not from arguments as in Buffer. The
// object is taken by non-const reference because the calls made on it are recorded in
// `options.calls`, which the getter-order test reads afterwards.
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
    // "0.333" has 5 characters with "0." at 0, so 5 - 0 - 2 gives 3 digits. Text without "0.",
    // such as an exponent form, counts as 0 and fails the comparison.
    const std::size_t point = text.find("0.");
    return point == std::string::npos ? 0 : text.size() - point - 2;
}

TEST(Limits, SignificantDigitsOfRepresentation2)
{
    // The digits argument of 3 must have no effect on this export: the count comes from the macro,
    // capped at 17 because later digits are zeros that get removed.
    EXPECT_EQ(SignificantDigits(Buffer(1.0 / 3, eRepSignificantDigits, 0, 3, 0)),
              std::size_t{std::min(NUMLET_BUFFER_SIGNIFICANT_DIGITS, 17)});
    EXPECT_EQ(Buffer(0.1, eRepSignificantDigits, 0, 3, 0), "0.10000000000000001");
    Options options;
    options.representation = eRepSignificantDigits;
    // A negative count asks for the default, so this export is held to its own macro and not to
    // the one above.
    options.digits = -1;
    EXPECT_EQ(SignificantDigits(WithOptions(options, 1.0 / 3)),
              std::size_t{NUMLET_DEFAULT_SIGNIFICANT_DIGITS});
}

TEST(Limits, ExponentThresholds)
{
    // The bound applies to the rounded value.
    EXPECT_EQ(Buffer(NUMLET_DECIMAL_EXPONENT_FROM - 0.01, eRepDecimalPlaces, 2, 10, 0),
              " 9999999999.99");
    // The same value, 9999999999.99, stays below the bound at two places but rounds to
    // 10000000000.0 at one, and so changes to the exponent form.
    EXPECT_EQ(Buffer(NUMLET_DECIMAL_EXPONENT_FROM - 0.01, eRepDecimalPlaces, 1, 10, 0),
              " 1.0e+10");
    EXPECT_EQ(Buffer(NUMLET_DECIMAL_EXPONENT_FROM, eRepDecimalPlaces, 2, 10, 0), " 1.00e+10");

    const unsigned long engineering = FMT_ALWAYS_EXPONENT | FMT_ENGINEERING;
    EXPECT_EQ(Buffer(NUMLET_ENGINEERING_MAX, eRepScientific, 2, 10, engineering), " 100e+303");
    // One representable step above the limit is enough to leave engineering notation for the plain
    // scientific form, so the limit itself is still inside.
    EXPECT_EQ(Buffer(std::nextafter(NUMLET_ENGINEERING_MAX, kInf), eRepScientific, 2, 10,
                     engineering),
              " 1.00e+305");
}

TEST(Limits, SplitPartsOfALongName)
{
    // Without separators the prefix, split off first, takes the text left:
    // the first NUMLET_NAME_WORK_BUDGET bytes.
    const std::string name(3000, 'a');
    // Each part has room for the whole name and its terminator, and the filler byte shows later
    // how far the split wrote.
    std::vector<char> prefix(name.size() + 1, '\x7f');
    std::vector<char> middle(name.size() + 1, '\x7f');
    std::vector<char> suffix(name.size() + 1, '\x7f');
    ShortenOptionsHost options;
    SplitObjectName(&options, name.c_str(), prefix.data(), middle.data(), suffix.data());
    EXPECT_EQ(std::strlen(prefix.data()), std::size_t{NUMLET_NAME_WORK_BUDGET});
    // With the terminator at index NUMLET_NAME_WORK_BUDGET, an untouched filler here shows that
    // the byte just past a part of the documented size was not written.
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

// GoogleTest prints the parameter of a failing case through this operator. std::hex stays set on a
// stream, so std::dec has to restore it.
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

// The sign of a NaN is where the forms of representation 3 differ: with FMT_ENGINEERING but not
// FMT_SIGNIFICANT it takes the blank's place ("-nan"), otherwise it follows the blank (" -nan").
// Representation 1 has no sign column, and its field of 8 pads "inf" with five blanks.
// Representation 2 gives no text at all.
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

TEST(GetterOrder, IsTheSameForEveryRepresentationAndBothExports)
{
    const std::vector<std::string> expected{
        "GetDigits", "GetRepresentation", "GetPrecision", "UseWholeNumber", "AlwaysExponent",
        "UseSignificantDigits", "UseEngineering", "UseFieldWidth", "ShowTrailingZeros"};
    // The loop runs one past the last representation on purpose: a value that selects no form must
    // still call the same nine getters in the same order.
    for (int representation = eRepDecimalPlaces; representation <= eRepScientific + 1;
         ++representation) {
        Options options;
        options.representation = representation;
        WithOptions(options, 1234.5);
        EXPECT_EQ(options.calls, expected) << "fNumletNewIntoBuffer, rep " << representation;
        // Without this the names from the first export would still be in the list when the second
        // is compared.
        options.calls.clear();
        fNumlet(&options, 1234.5);
        EXPECT_EQ(options.calls, expected) << "fNumlet, rep " << representation;
    }
}

} // namespace
