// The texts of every representation through fNumletIntoBuffer.
#include "Numlet.h"
#include "format/RecordingOptions.h"
#include "support/PlatformSkips.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <new>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The smallest positive double, 2^-1074 or about 4.94e-324. It has a single significant bit, yet
// the conversions still write 17 digits for it.
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

constexpr unsigned long TRIM = FMT_TRIM_ZEROS;
constexpr unsigned long WHOLE = FMT_WHOLE_NUMBER;
constexpr unsigned long FIELD = FMT_FIELD_WIDTH;
constexpr unsigned long ALWAYS = FMT_ALWAYS_EXPONENT;
constexpr unsigned long SIG = FMT_SIGNIFICANT;
constexpr unsigned long ENG = FMT_ENGINEERING;

// The rows below fill these fields by position, so their order must not change. `representation`
// is an int so that rows can also hold values outside the enumeration, such as -1 or 7.
struct Case {
    double value;
    int representation;
    int precision;
    // One setting with several uses. With a negative precision it gives the number of places:
    // 123.456 with precision -1 and digits 2 becomes " 123.46". With FIELD it is the field width,
    // and a negative width aligns left: 3.14159 with -8 becomes "3.14    ". In the automatic forms
    // of representation 3 it sets where the exponent form takes over.
    int digits;
    unsigned long flags;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << "value " << c.value << " rep " << c.representation << " precision "
              << c.precision << " digits " << c.digits << " flags 0x" << std::hex << c.flags
              << std::dec << " -> \"" << c.expected << "\"";
}

// The default size is the smallest one the export accepts; RejectsMissingOrSmallBuffers shows that
// 351 is refused.
std::string Format(const Case& c, int size = 352)
{
    // The filler is not zero, so a terminator found in the buffer was written by the call.
    std::vector<char> buffer(static_cast<std::size_t>(size), '\x7f');
    const unsigned length = fNumletIntoBuffer(c.value, static_cast<eRepresentation>(c.representation),
                                              c.precision, c.digits, c.flags, buffer.data(), size);
    // The returned length excludes the terminator. This has to be an EXPECT: the ASSERT macros
    // return from the function without a value, which does not compile in one that returns a
    // string.
    EXPECT_EQ(length, std::strlen(buffer.data()));
    return std::string(buffer.data());
}

// The tables below share this fixture, and the first argument of each INSTANTIATE_TEST_SUITE_P
// becomes the prefix of its test names. Those prefixes must therefore stay distinct.
class Texts : public testing::TestWithParam<Case> {};

TEST_P(Texts, ComeOutByteForByte)
{
    EXPECT_EQ(Format(GetParam()), GetParam().expected);
}

// Decimal places: sign column, half-up digits, exponent form from 1e10.
INSTANTIATE_TEST_SUITE_P(DecimalPlaces, Texts, testing::Values(
    Case{12345.678, 0, 2, 10, 0, " 12345.68"},
    Case{-0.5, 0, 0, 10, 0, "-1"},
    Case{2.5, 0, 0, 10, 0, " 3"},
    Case{0.125, 0, 2, 10, 0, " 0.13"},
    Case{1.005, 0, 2, 10, 0, " 1.00"},
    Case{0.3, 0, 0, 10, 0, " 0"},
    Case{-0.3, 0, 0, 10, 0, "-0"},
    Case{0.05, 0, 3, 10, 0, " 0.050"},
    Case{0.05, 0, 3, 10, TRIM, " 0.05"},
    Case{1e-7, 0, 3, 10, 0, " 0.000"},
    Case{1e-17, 0, 20, 10, 0, " 0.00000000000000001000"},
    Case{1e10, 0, 2, 10, 0, " 1.00e+10"},
    Case{9999999999.994, 0, 2, 10, 0, " 9999999999.99"},
    Case{9999999999.996, 0, 2, 10, 0, " 1.00e+10"},
    Case{5e20, 0, 0, 10, 0, " 5e+20"},
    Case{-0.001, 0, 2, 10, 0, "-0.00"},
    Case{0.0, 0, 2, 10, 0, " 0.00"},
    Case{-0.0, 0, 2, 10, 0, " 0.00"},
    Case{42.0, 0, 3, 10, WHOLE, " 42.000"},
    Case{42.0, 0, 3, 10, WHOLE | TRIM, " 42"},
    Case{42.5, 0, 3, 10, WHOLE, " 42.500"},
    Case{123.456, 0, -1, 2, 0, " 123.46"},
    Case{1.5, 0, -1, -1, 0, " 0.000000"},
    Case{-3.0, 0, -1, -1, 0, " -0.000000"},
    Case{12345.0, 0, -1, -2, 0, " 12300"},
    Case{kInf, 0, 2, 10, 0, " inf"},
    Case{-kInf, 0, 2, 10, 0, "-inf"},
    Case{kNaN, 0, 2, 10, 0, " nan"},
    Case{12345.678, 0, 2, 10, 0x40 | 0x100, " 12345.68"}));

// Fixed point: printf-style, no sign column, optional field.
INSTANTIATE_TEST_SUITE_P(FixedPoint, Texts, testing::Values(
    Case{3.14159, 1, 2, 10, 0, "3.14"},
    Case{3.14159, 1, 2, 8, FIELD, "    3.14"},
    Case{3.14159, 1, 2, -8, FIELD, "3.14    "},
    Case{-0.001, 1, 2, 10, 0, "0.00"},
    Case{2.5, 1, 0, 10, 0, "3"},
    Case{1e20, 1, 2, 10, 0, "100000000000000000000.00"},
    Case{5.0, 1, 2, 8, WHOLE | FIELD, "5.00"},
    Case{-7.0, 1, 2, 10, WHOLE, "-7.00"},
    Case{5.0, 1, 2, 10, WHOLE | TRIM, "5"},
    Case{3.1, 1, 2, 8, TRIM | FIELD, "    3.1"},
    Case{12345.0, 1, -1, -2, 0, "12300.000000"},
    Case{0.1, 1, 20, 10, 0, "0.10000000000000001000"},
    Case{1208925819614629174706176.0, 1, 0, 10, 0, "1208925819614629200000000"},
    Case{-kInf, 1, 2, 6, FIELD, "  -inf"},
    Case{kNaN, 1, 2, 10, 0, "nan"}));

// Significant digits through the buffer export: always 20 digits asked for.
INSTANTIATE_TEST_SUITE_P(SignificantDigits, Texts, testing::Values(
    Case{0.1, 2, 0, 3, 0, "0.10000000000000001"},
    Case{2.0 / 3.0, 2, 0, 3, 0, "0.66666666666666663"},
    Case{1e300, 2, 0, 3, 0, "1.0000000000000001e300"},
    Case{kMinSubnormal, 2, 0, 3, 0, "4.9406564584124654e-324"},
    Case{1e21, 2, 0, 3, 0, "1e21"},
    Case{123456789.0, 2, 0, 3, 0, "123456789"},
    Case{-42.5, 2, 0, 3, 0, "-42.5"},
    Case{0.05, 2, 0, 3, 0, "5.0000000000000003e-2"},
    Case{0.0, 2, 0, 3, 0, "0."},
    Case{0.0, 2, 0, 3, WHOLE, "0"},
    Case{-0.0, 2, 0, 3, 0, "-0."},
    Case{-0.0, 2, 0, 3, WHOLE, "-0."},
    Case{kInf, 2, 0, 3, WHOLE, ""},
    Case{kNaN, 2, 0, 3, 0, ""}));

// Always exponent, counting decimals: the plain scientific form.
INSTANTIATE_TEST_SUITE_P(Scientific, Texts, testing::Values(
    Case{12345.678, 3, 2, 10, ALWAYS, " 1.23e+4"},
    Case{-0.00012, 3, 1, 10, ALWAYS, "-1.2e-4"},
    Case{1e100, 3, 3, 10, ALWAYS, " 1.000e+100"},
    Case{1e-300, 3, 2, 10, ALWAYS, " 1.00e-300"},
    Case{5.0, 3, 1, 10, ALWAYS, " 5.0"},
    Case{5.0, 3, 1, 10, ALWAYS | TRIM, " 5"},
    Case{0.0, 3, 2, 10, ALWAYS, " 0.00"},
    Case{-0.0, 3, 2, 10, ALWAYS, " -0.00"},
    Case{2.5, 3, 0, 10, ALWAYS, " 3"},
    Case{1.5e-7, 3, -1, 4, ALWAYS, " 1.5000e-7"},
    Case{kInf, 3, 2, 10, ALWAYS, " inf"},
    Case{-kInf, 3, 2, 10, ALWAYS, "-inf"},
    Case{kNaN, 3, 2, 10, ALWAYS, " nan"}));

// Engineering notation counting decimals of the one-digit mantissa.
INSTANTIATE_TEST_SUITE_P(Engineering, Texts, testing::Values(
    Case{12345.678, 3, 2, 10, ALWAYS | ENG, " 12.3e+3"},
    Case{-12345.678, 3, 2, 10, ALWAYS | ENG, "-12.3e+3"},
    Case{1e12, 3, 2, 10, ALWAYS | ENG, " 1e+12"},
    Case{0.00012345, 3, 6, 10, ALWAYS | ENG, " 123e-6"},
    Case{0.00012345, 3, 7, 10, ALWAYS | ENG, " 123.4e-6"},
    Case{0.00012345, 3, 3, 10, ALWAYS | ENG, " 0"},
    Case{0.25, 3, 1, 10, ALWAYS | ENG, " 300e-3"},
    Case{1234.5, 3, 0, 10, ALWAYS | ENG, " 1e+3"},
    Case{1500.0, 3, 0, 10, ALWAYS | ENG, " 2e+3"},
    Case{999999.0, 3, 2, 10, ALWAYS | ENG, " 1000e+3"},
    Case{99999.9, 3, 2, 10, ALWAYS | ENG, " 100e+3"},
    Case{12.5, 3, 3, 10, ALWAYS | ENG, " 12.5"},
    Case{0.0, 3, 2, 10, ALWAYS | ENG, " 0.00"},
    Case{0.0, 3, 2, 10, ALWAYS | ENG | TRIM, " 0"},
    Case{-0.0, 3, 2, 10, ALWAYS | ENG, " 0.00"},
    Case{1e305, 3, 2, 10, ALWAYS | ENG, " 100e+303"},
    Case{2e305, 3, 2, 10, ALWAYS | ENG, " 2.00e+305"},
    Case{12345.678, 3, -1, 2, ALWAYS | ENG, " 12.3e+3"},
    Case{kInf, 3, 2, 10, ALWAYS | ENG, " inf"},
    Case{kNaN, 3, 2, 10, ALWAYS | ENG, " nan"}));

// Engineering mantissas of long digit strings (more than 23 digits) come from
// the digits themselves; up to 23 digits the double arithmetic stays, its
// rounding of 1.005 to 1 included.
INSTANTIATE_TEST_SUITE_P(EngineeringLongDigitStrings, Texts, testing::Values(
    Case{-64413.0, 3, 74, 10, ALWAYS | ENG, "-64.413e+3"},
    Case{12345678901.0, 3, 299, 10, ALWAYS | ENG, " 12.345678901e+9"},
    Case{1e120, 3, 200, 10, ALWAYS | ENG, " 999.99999999999998e+117"},
    Case{5e300, 3, 12, 10, ALWAYS | ENG, " 5e+300"},
    Case{1.234e299, 3, 12, 10, ALWAYS | ENG, " 123.4e+297"},
    Case{9.9996e30, 3, 3, 10, ALWAYS | ENG, " 10e+30"},
    Case{9.9996e31, 3, 3, 10, ALWAYS | ENG, " 100e+30"},
    Case{-0.000123456789, 3, 30, 10, ALWAYS | ENG, "-123.456789e-6"},
    Case{1005.0, 3, 2, 10, ALWAYS | ENG, " 1e+3"},
    Case{1.234e299, 3, 30, 10, ALWAYS | SIG | ENG, " 123.40000000000001e+297"},
    Case{123456789012345678.0, 3, 30, 10, ALWAYS | SIG | ENG, " 123.45678901234568e+15"},
    Case{123456789012345678.0, 3, 18, 10, ALWAYS | SIG | ENG, " 123.45678901234567e+15"}));

// Always exponent, counting significant digits.
INSTANTIATE_TEST_SUITE_P(ScientificDigits, Texts, testing::Values(
    Case{12345.678, 3, 3, 10, ALWAYS | SIG, " 1.23e+4"},
    Case{0.00012345, 3, 3, 10, ALWAYS | SIG, " 1.23e-4"},
    Case{-1.5e-7, 3, 3, 10, ALWAYS | SIG, "-1.5e-7"},
    Case{1e12, 3, 3, 10, ALWAYS | SIG, " 1e+12"},
    Case{999.96, 3, 3, 10, ALWAYS | SIG, " 1e+3"},
    Case{15.0, 3, 4, 10, ALWAYS | SIG, " 1.5e+1"},
    Case{1.5, 3, 4, 10, ALWAYS | SIG, " 1.500"},
    Case{1.5, 3, 4, 10, ALWAYS | SIG | TRIM, " 1.5"},
    Case{12345.678, 3, 0, 10, ALWAYS | SIG, " 1e+4"},
    Case{0.0, 3, 3, 10, ALWAYS | SIG, " 0.000"},
    Case{0.0, 3, 3, 10, ALWAYS | SIG | TRIM, " 0"},
    Case{-kInf, 3, 3, 10, ALWAYS | SIG, "-inf"},
    Case{kNaN, 3, 3, 10, ALWAYS | SIG, " nan"}));

// The digits are rounded first and the point is moved afterwards. 12345.678 at five digits is
// 1.2346 with exponent 4; the exponent drops to 3, the next multiple of three, and the point moves
// one place, giving 12.346e+3. When there are fewer digits than integer places, zeros fill up:
// 12345 at one digit is 10e+3, not 12e+3. An exponent of zero is left out and trailing decimals
// go, so 5.0 is " 5", while zero keeps its decimals unless TRIM is set.
INSTANTIATE_TEST_SUITE_P(EngineeringDigits, Texts, testing::Values(
    Case{12345.678, 3, 5, 10, ALWAYS | SIG | ENG, " 12.346e+3"},
    Case{0.012345, 3, 5, 10, ALWAYS | SIG | ENG, " 12.345e-3"},
    Case{0.00012345, 3, 5, 10, ALWAYS | SIG | ENG, " 123.45e-6"},
    Case{0.0012345, 3, 5, 10, ALWAYS | SIG | ENG, " 1.2345e-3"},
    Case{12345.0, 3, 1, 10, ALWAYS | SIG | ENG, " 10e+3"},
    Case{123456.0, 3, 2, 10, ALWAYS | SIG | ENG, " 120e+3"},
    Case{1.5e-7, 3, 3, 10, ALWAYS | SIG | ENG, " 150e-9"},
    Case{1.5e12, 3, 3, 10, ALWAYS | SIG | ENG, " 1.5e+12"},
    Case{-0.5, 3, 2, 10, ALWAYS | SIG | ENG, "-500e-3"},
    Case{5.0, 3, 3, 10, ALWAYS | SIG | ENG, " 5"},
    Case{0.0, 3, 3, 10, ALWAYS | SIG | ENG, " 0.000"},
    Case{0.0, 3, 3, 10, ALWAYS | SIG | ENG | TRIM, " 0"},
    Case{kInf, 3, 3, 10, ALWAYS | SIG | ENG, " inf"}));

// Automatic choice counting decimals.
INSTANTIATE_TEST_SUITE_P(AutoDecimals, Texts, testing::Values(
    Case{12345.678, 3, 2, 10, 0, " 12345.68"},
    Case{-12345.678, 3, 1, 10, 0, "-12345.7"},
    Case{1e12, 3, 2, 10, 0, " 1.00e+12"},
    Case{1e12, 3, 2, 10, TRIM, " 1e+12"},
    Case{1e12, 3, 2, 10, ENG, " 1e+12"},
    Case{1e10, 3, 2, 10, 0, " 1.00e+10"},
    Case{9999999999.994, 3, 2, 10, 0, " 9999999999.99"},
    Case{9999999999.996, 3, 2, 10, 0, " 1.00e+10"},
    Case{0.00012345, 3, 3, 10, 0, " 0.000"},
    Case{0.00012345, 3, 6, 10, 0, " 0.000123"},
    Case{1e-6, 3, 8, 10, 0, " 1.00000000e-6"},
    Case{1.5e-7, 3, 10, 10, 0, " 1.5000000000e-7"},
    Case{1.5e-7, 3, 10, 10, ENG, " 150e-9"},
    Case{0.0, 3, 2, 10, 0, " 0.00"},
    Case{0.0, 3, 2, 10, TRIM, " 0"},
    Case{-0.0, 3, 2, 10, 0, " 0.00"},
    Case{0.0, 3, 0, 10, 0, " 0"},
    Case{0.3, 3, 0, 10, 0, " 0"},
    Case{0.7, 3, 0, 10, 0, " 1"},
    Case{123.456, 3, 2, 3, 0, " 123.46"},
    Case{1234.5, 3, 2, 3, 0, " 1.23e+3"},
    Case{0.05, 3, 2, 3, 0, " 5.00e-2"},
    Case{5.0, 3, 1, 0, 0, " 5.0"},
    Case{5.0, 3, 1, 0, ENG, " 5"},
    Case{12345.678, 3, -1, 6, 0, " 12345.678000"},
    Case{12345.678, 3, -1, 3, 0, " 1.235e+4"},
    Case{4e9, 3, 2, 9, 0, " 4.00e+9"},
    Case{4e9, 3, 2, 9, WHOLE, " 4000000000.00"},
    Case{12345.678, 3, 2, INT_MIN, 0, " 1.23e+4"},
    Case{12345.678, 3, 2, INT_MAX, 0, " 12345.68"},
    Case{kInf, 3, 2, 10, 0, " inf"},
    Case{kNaN, 3, 2, 10, ENG, " nan"}));

// Automatic choice counting significant digits.
INSTANTIATE_TEST_SUITE_P(AutoDigits, Texts, testing::Values(
    Case{12345.678, 3, 3, 10, SIG, " 12346"},
    Case{99999.9, 3, 3, 10, SIG, " 99999.9"},
    Case{9.9996, 3, 4, 10, SIG, " 10.00"},
    Case{0.00012345, 3, 3, 10, SIG, " 0.000123"},
    Case{1.5e-7, 3, 3, 10, SIG, " 1.5e-7"},
    Case{1.5e-7, 3, 3, 10, SIG | ENG, " 150e-9"},
    Case{1e12, 3, 3, 10, SIG, " 1e+12"},
    Case{0.0, 3, 3, 10, SIG, " 0.000"},
    Case{0.0, 3, 3, 10, SIG | TRIM, " 0"},
    Case{1.5, 3, 4, 10, SIG, " 1.500"},
    Case{1.5, 3, 4, 10, SIG | TRIM, " 1.5"},
    Case{-0.5, 3, 3, 10, SIG, "-0.500"},
    Case{12345.678, 3, 0, 10, SIG, " 12346"},
    Case{0.002, 3, 3, 7, SIG, " 0.00200"},
    Case{0.0009, 3, 3, 7, SIG, " 9e-4"},
    Case{1e7, 3, 3, 7, SIG, " 1e+7"},
    Case{9999999.7, 3, 3, 7, SIG, " 9999999.7"},
    Case{-kInf, 3, 3, 10, SIG, "-inf"}));

// Out-of-range representations give no text; unknown flag bits do nothing.
INSTANTIATE_TEST_SUITE_P(NoText, Texts, testing::Values(
    Case{1.0, 4, 2, 10, 0, ""},
    Case{1.0, -1, 2, 10, 0, ""},
    Case{1.0, 7, 2, 10, 0, ""},
    Case{3.14159, 1, 2, 10, 0xFFFFFFC0ul, "3.14"}));

// fNumletIntoBuffer and fNumletNewIntoBuffer write representation 2 and the
// exponent forms of representation 3 straight from the value; fNumlet takes
// the whole form choice. Each case's text is the same through all three.
class EveryExport : public testing::TestWithParam<Case> {};

// The string is built from the returned length, so a wrong length shows up as a wrong text in the
// comparison.
std::string WithOptions(RecordingOptions& options, double value)
{
    char buffer[NUMLET_MIN_BUFFER_SIZE];
    const unsigned length = fNumletNewIntoBuffer(&options, value, buffer, sizeof buffer, false);
    return std::string(buffer, length);
}

TEST_P(EveryExport, GivesTheSameText)
{
    const Case& c = GetParam();
    // The direct export comes first and also checks its length against the terminator inside
    // Format. The three expectations are independent, so one failing export does not hide the
    // result of the others.
    EXPECT_EQ(Format(c), c.expected) << "fNumletIntoBuffer";
    RecordingOptions options;
    options.representation = c.representation;
    options.precision = c.precision;
    // Representation 2 through the options counts `digits`: the buffer
    // export's 20 digits are 17 at most.
    options.digits = c.representation == eRepSignificantDigits ? 17 : c.digits;
    // Only TRIM, WHOLE, ALWAYS and ENG are carried over to the options object. The rows of
    // ShortcutForms use no other flags; a row with SIG or FIELD would need its own line here, or
    // the exports would be compared under different settings.
    options.trimZeros = (c.flags & TRIM) != 0;
    options.wholeNumber = (c.flags & WHOLE) != 0;
    options.alwaysExponent = (c.flags & ALWAYS) != 0;
    options.engineering = (c.flags & ENG) != 0;
    EXPECT_EQ(WithOptions(options, c.value), c.expected) << "fNumletNewIntoBuffer";
    // A null result is treated as empty text, because a std::string cannot be built from a null
    // pointer.
    const char* text = fNumlet(&options, c.value);
    EXPECT_EQ(std::string(text != nullptr ? text : ""), c.expected) << "fNumlet";
}

// The engineering rows show the order of rounding and scaling. 12345 has the mantissa 1.2345,
// which rounds to 1.235 at three places and is then multiplied by 10, giving 12.35e+3. 999999
// rounds from 9.99999 to 10.00 and is multiplied by 100, giving 1000e+3 with the exponent
// unchanged. Below 1 the value itself is rounded at the given places: 0.25 at one place is 0.3,
// hence 300e-3, and -0.0004 at three places leaves only "-0".
INSTANTIATE_TEST_SUITE_P(ShortcutForms, EveryExport, testing::Values(
    // Representation 2: zero keeps its point unless a whole number is asked for.
    Case{0.0, 2, 0, 3, 0, "0."},
    Case{0.0, 2, 0, 3, WHOLE, "0"},
    Case{-0.0, 2, 0, 3, WHOLE, "-0."},
    Case{12345.678, 2, 0, 3, WHOLE, "12345.678"},
    Case{-0.05, 2, 0, 3, 0, "-5.0000000000000003e-2"},
    // The plain scientific form, and its trimmed text.
    Case{12345.678, 3, 3, 10, ALWAYS, " 1.235e+4"},
    Case{-0.0, 3, 3, 10, ALWAYS, " -0.000"},
    Case{2.5, 3, 0, 10, ALWAYS, " 3"},
    Case{9.9996, 3, 3, 10, ALWAYS, " 1.000e+1"},
    Case{1.5e-300, 3, 3, 10, ALWAYS | TRIM, " 1.5e-300"},
    Case{0.1, 3, 16, 10, ALWAYS, " 1.0000000000000001e-1"},
    // Engineering: the mantissa's double arithmetic, hand-overs to the
    // fixed text, no renormalisation after rounding.
    Case{12345.678, 3, 3, 10, ALWAYS | ENG, " 12.35e+3"},
    Case{12345.0, 3, 3, 10, ALWAYS | ENG, " 12.35e+3"},
    Case{-0.00012345, 3, 7, 10, ALWAYS | ENG, "-123.4e-6"},
    Case{999999.0, 3, 2, 10, ALWAYS | ENG, " 1000e+3"},
    Case{999.9996, 3, 3, 10, ALWAYS | ENG, " 1e+3"},
    Case{999.9994, 3, 3, 10, ALWAYS | ENG, " 999.999"},
    Case{12.5, 3, 3, 10, ALWAYS | ENG, " 12.5"},
    Case{-0.0004, 3, 3, 10, ALWAYS | ENG, "-0"},
    Case{0.0006, 3, 3, 10, ALWAYS | ENG, " 1e-3"},
    Case{0.25, 3, 1, 10, ALWAYS | ENG, " 300e-3"},
    Case{1.5e22, 3, 3, 10, ALWAYS | ENG, " 15e+21"},
    Case{1.2345678901234567e300, 3, 9, 10, ALWAYS | ENG, " 1.23456789e+300"}));

// The size argument alone decides, not the real room: `buffer` has 400 bytes, yet a claimed 351 is
// refused. The negative sizes matter because they would look huge if they were converted to
// unsigned before the comparison.
TEST(BufferExport, RejectsMissingOrSmallBuffers)
{
    char buffer[400];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(fNumletIntoBuffer(1.0, eRepDecimalPlaces, 2, 10, 0, nullptr, 400), NUMLET_BUFFER_ERROR);
    EXPECT_EQ(fNumletIntoBuffer(1.0, eRepDecimalPlaces, 2, 10, 0, nullptr, 0), NUMLET_BUFFER_ERROR);
    EXPECT_EQ(fNumletIntoBuffer(1.0, eRepDecimalPlaces, 2, 10, 0, buffer, 0), NUMLET_BUFFER_ERROR);
    EXPECT_EQ(fNumletIntoBuffer(1.0, eRepDecimalPlaces, 2, 10, 0, buffer, 351), NUMLET_BUFFER_ERROR);
    EXPECT_EQ(fNumletIntoBuffer(1.0, eRepDecimalPlaces, 2, 10, 0, buffer, -1), NUMLET_BUFFER_ERROR);
    EXPECT_EQ(fNumletIntoBuffer(1.0, eRepDecimalPlaces, 2, 10, 0, buffer, INT_MIN), NUMLET_BUFFER_ERROR);
    // One check after all the refused calls is enough: none of them may write even a terminator,
    // or the first byte would have changed.
    EXPECT_EQ(buffer[0], 'x');
    // " 1.00" is five characters, the blank of the sign column included and the terminator not.
    EXPECT_EQ(fNumletIntoBuffer(1.0, eRepDecimalPlaces, 2, 10, 0, buffer, 352), 5u);
    EXPECT_STREQ(buffer, " 1.00");
}

// A representation without a form is not a buffer error. The call succeeds with length 0 and still
// terminates the buffer, so a caller that reads only the buffer sees empty text and not its old
// contents.
TEST(BufferExport, EmptyTextForNoTextAtAll)
{
    char buffer[352];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(fNumletIntoBuffer(1.0, static_cast<eRepresentation>(4), 2, 10, 0, buffer, 352), 0u);
    EXPECT_EQ(buffer[0], '\0');
}

// Hostile settings and values with the texts they give: counts at the ends
// of the int range and around the 17-digit, double-range and buffer limits.
struct HostileText {
    double value;
    int representation;
    int precision;
    int digits;
    unsigned long flags;
    // An owning string, unlike the pointer in Case, because these texts are put together at run
    // time from Zeros and padding.
    std::string expected;
};

// Prints the length of the expected text and not the text itself, which can run to 351 characters
// of mostly zeros.
std::ostream& operator<<(std::ostream& os, const HostileText& c)
{
    return os << "value " << c.value << " rep " << c.representation << " precision "
              << c.precision << " digits " << c.digits << " flags 0x" << std::hex << c.flags
              << std::dec << " -> " << c.expected.size() << " characters";
}

// Copies the bit pattern unchanged. A plain conversion would turn the integer into a double of the
// same numeric value, and reading it through a cast pointer would break the aliasing rules.
double FromBits(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

const double kMax = std::numeric_limits<double>::max();
// All exponent bits are set and the fraction is not zero, which makes a NaN; the top fraction bit
// is clear, which makes it signalling. The next constant has that bit and the sign bit set. Both
// are const and not constexpr because memcpy cannot run in a constant expression.
const double kSignallingNaN = FromBits(0x7FF0000000000001u);   // payload 1
const double kNegativeNaN = FromBits(0xFFF8000000000123u);     // quiet, payload 0x123

// The counts in the tables follow from the cut at 351 characters: " 1." takes three and leaves 348
// zeros, while "1." without a sign column leaves 349.
std::string Zeros(std::size_t n) { return std::string(n, '0'); }

class HostileTexts : public testing::TestWithParam<HostileText> {};

TEST_P(HostileTexts, ComeOutByteForByte)
{
    const HostileText& c = GetParam();
    // The expected text in the temporary Case stays empty because Format does not read it.
    EXPECT_EQ(Format(Case{c.value, c.representation, c.precision, c.digits, c.flags, ""}), c.expected);
}

// The rows cut inside the exponent, counted out: " 1." and 344 zeros take 347 characters, so
// "e+05" just fits into 351 and is shortened to "e+5". With 345 zeros only three characters are
// left: "e+0" is dropped for 1e5, but 1e12 keeps "e+1" and loses its last digit. With 346 zeros
// just "e+" remains and is dropped. A field of INT_MAX aligns right, so the cut text is all
// blanks; INT_MIN aligns left, so "1.00" is followed by 347 blanks.
INSTANTIATE_TEST_SUITE_P(Counts, HostileTexts, testing::Values(
    // A negative precision takes the digits setting.
    HostileText{1.0, 0, INT_MIN, 10, 0, " 1." + Zeros(10)},
    HostileText{1.0, 0, -1, 10, 0, " 1." + Zeros(10)},
    HostileText{1.0, 0, 0, 10, 0, " 1"},
    HostileText{1.0, 0, 17, 10, 0, " 1." + Zeros(17)},
    HostileText{1.0, 0, 18, 10, 0, " 1." + Zeros(18)},
    HostileText{1.0, 0, 308, 10, 0, " 1." + Zeros(308)},
    HostileText{1.0, 0, 309, 10, 0, " 1." + Zeros(309)},
    // Cut at capacity - 1 = 351 characters.
    HostileText{1.0, 0, 351, 10, 0, " 1." + Zeros(348)},
    HostileText{1.0, 0, 352, 10, 0, " 1." + Zeros(348)},
    HostileText{1.0, 0, INT_MAX, 10, 0, " 1." + Zeros(348)},
    HostileText{1.0, 0, -1, INT_MAX, 0, " 1." + Zeros(348)},
    // Rounding at INT_MIN places leaves zero, which goes to the exponent form.
    HostileText{1.0, 0, -1, INT_MIN, 0, " 0.000000"},
    HostileText{1.0, 1, INT_MIN, 10, 0, "1." + Zeros(10)},
    HostileText{1.0, 1, INT_MAX, 10, 0, "1." + Zeros(349)},
    HostileText{1.0, 1, 2, INT_MAX, FIELD, std::string(351, ' ')},
    HostileText{1.0, 1, 2, INT_MIN, FIELD, "1.00" + std::string(347, ' ')},
    HostileText{1.0, 3, INT_MIN, 10, 0, " 1." + Zeros(10)},
    HostileText{1.0, 3, INT_MAX, 10, 0, " 1." + Zeros(348)},
    HostileText{1.0, 3, INT_MAX, 10, ALWAYS, " 1." + Zeros(348)},
    HostileText{1.0, 3, INT_MIN, 10, ALWAYS | SIG | ENG, " 1"},
    HostileText{1.0, 3, 17, 18, SIG, " 1." + Zeros(16)},
    HostileText{1.0, 3, 18, 17, ALWAYS | SIG, " 1." + Zeros(17)},
    // The plain scientific form cut inside its exponent: what is left of
    // "e+05" loses its leading zeros, and goes whole when no digit but 0
    // remains.
    HostileText{1e5, 3, 344, 10, ALWAYS, " 1." + Zeros(344) + "e+5"},
    HostileText{1e5, 3, 345, 10, ALWAYS, " 1." + Zeros(345)},
    HostileText{1e5, 3, 345, 10, ALWAYS | TRIM, " 1"},
    HostileText{1e12, 3, 345, 10, ALWAYS, " 1." + Zeros(345) + "e+1"},
    HostileText{1e12, 3, 346, 10, ALWAYS, " 1." + Zeros(346)},
    HostileText{std::ldexp(1.0, -40), 3, 344, 10, ALWAYS, " 9.0949470177292824" + Zeros(328) + "e-13"},
    // Digit strings that do not fit the buffer: the conversion fails and
    // leaves no text.
    HostileText{1.0, 3, INT_MAX, 10, ALWAYS | ENG, ""},
    HostileText{1.0, 3, INT_MAX, 10, ALWAYS | SIG, ""},
    HostileText{1.0, 3, INT_MAX, 10, ALWAYS | SIG | ENG, ""},
    HostileText{1.0, 3, INT_MAX, 10, SIG, ""},
    HostileText{1.0, 3, 352, 10, SIG, ""}));

// However many places are asked for, 17 digits come from the value and the rest are zeros. The
// smallest subnormal shows 323 zeros, its 17 digits and 8 more zeros, 348 places in all; the
// largest double is 17 digits and 292 zeros. The largest double also separates the two engineering
// forms: counting decimals it is past the limit and falls back to 1.80e+308, while counting digits
// it takes "18", moves the point two places with a zero filled in, and gives 180e+306.
INSTANTIATE_TEST_SUITE_P(Values, HostileTexts, testing::Values(
    HostileText{0.0, 0, 2, 10, 0, " 0.00"},
    HostileText{-0.0, 0, 2, 10, 0, " 0.00"},
    // Negative zero rounds to positive zero also where 10^places overflows.
    HostileText{-0.0, 0, 309, 10, 0, " 0." + Zeros(309)},
    HostileText{-0.0, 0, INT_MAX, 10, 0, " 0." + Zeros(348)},
    HostileText{-0.0, 3, INT_MAX, 10, 0, " 0." + Zeros(348)},
    HostileText{-0.0, 1, INT_MIN, 10, 0, "0." + Zeros(10)},
    HostileText{kMinSubnormal, 0, 2, 10, 0, " 0.00"},
    HostileText{kMinSubnormal, 0, INT_MAX, 10, 0, " 0." + Zeros(323) + "4940656458412465400000000"},
    HostileText{kMinSubnormal, 3, 3, 10, ALWAYS | SIG | ENG, " 4.94e-324"},
    HostileText{kMax, 0, 0, 10, 0, " 2e+308"},
    HostileText{kMax, 1, 0, 10, 0, "17976931348623157" + Zeros(292)},
    HostileText{kMax, 2, 0, 10, 0, "1.7976931348623157e308"},
    HostileText{kMax, 3, 2, 10, ALWAYS | ENG, " 1.80e+308"},
    HostileText{kMax, 3, 2, 10, ALWAYS | SIG | ENG, " 180e+306"},
    HostileText{kInf, 2, 2, 10, 0, ""},
    HostileText{-kInf, 3, 2, 10, ALWAYS | SIG | ENG, "-inf"},
    HostileText{kSignallingNaN, 0, 2, 10, 0, " nan"},
    HostileText{kSignallingNaN, 2, 2, 10, WHOLE, ""},
    HostileText{kSignallingNaN, 3, 2, 10, ALWAYS | SIG | ENG, " nan"},
    HostileText{kNegativeNaN, 0, 2, 10, 0, "-nan"},
    HostileText{kNegativeNaN, 1, 2, 10, 0, "-nan"},
    // The plain scientific form puts a blank before every value not below
    // zero and lets the print write the sign.
    HostileText{kNegativeNaN, 3, 2, 10, 0, " -nan"}));

// Huge precisions and digits settings are cut at the buffer, never past it,
// and never overflow an integer on the way.
struct Hostile {
    // Has no expected text: these combinations are checked for staying in bounds and for a
    // consistent length, not for what they say.
    double value;
    int representation;
    int precision;
    int digits;
    unsigned long flags;
};

// Builds 12750 combinations: 17 values, 10 precisions and 5 digits settings, each with 15 pairs of
// representation and flags (two flag sets for each of representations 0 to 2, all nine for
// representation 3). The test runs each one at three sizes, so one more entry in any list costs
// thousands of calls.
std::vector<Hostile> HostileCases()
{
    std::vector<Hostile> cases;
    // Besides zeros, extremes and non-finite values, 1e305 and 9.99e304 lie at and just below the
    // point where engineering notation gives way to the plain scientific form.
    const double values[] = {0.0, -0.0, 1.0, -2.5, 1e300, -1e-300, kMinSubnormal,
                             -kMinSubnormal, kMax, -kMax, 1e305, 9.99e304,
                             kInf, -kInf, kNaN, kSignallingNaN, kNegativeNaN};
    const int counts[] = {INT_MIN, -1, 0, 17, 18, 308, 309, 351, 352, INT_MAX};
    const unsigned long flagSets[] = {0, TRIM | WHOLE | FIELD, ALWAYS, ALWAYS | ENG, ALWAYS | SIG,
                                      ALWAYS | SIG | ENG, SIG, ENG, SIG | ENG | TRIM};
    for (double v : values)
        for (int rep = 0; rep < 4; ++rep)
            for (int p : counts)
                for (int d : {INT_MIN, -1, 0, 10, INT_MAX})
                    for (unsigned long f : flagSets) {
                        // The sets with ALWAYS, SIG or ENG are run with representation 3 only,
                        // which keeps the product small. The other representations get no flags or
                        // the combined TRIM, WHOLE and FIELD set.
                        if (rep != 3 && f != 0 && f != (TRIM | WHOLE | FIELD)) continue;
                        cases.push_back({v, rep, p, d, f});
                    }
    return cases;
}

TEST(BufferExport, HostileSettingsStayInsideTheBuffer)
{
    for (const Hostile& h : HostileCases()) {
        // The smallest accepted size, the one after it, and one with room for texts that the
        // smaller sizes cut.
        for (int size : {352, 353, 1000}) {
            // All combinations run inside a single test, so this trace is what names the failing
            // one in a message.
            SCOPED_TRACE(testing::Message() << "value " << h.value << " rep " << h.representation
                                            << " precision " << h.precision << " digits " << h.digits
                                            << " flags " << h.flags << " size " << size);
            // Sixteen bytes beyond the claimed size act as a guard. They belong to the vector, so
            // a write just past `size` is found by the loop below and does not damage other
            // memory.
            std::vector<char> buffer(static_cast<std::size_t>(size) + 16, '\x7f');
            const unsigned length =
                fNumletIntoBuffer(h.value, static_cast<eRepresentation>(h.representation),
                                  h.precision, h.digits, h.flags, buffer.data(), size);
            // Strictly less, because the terminator needs a place inside `size` as well. The
            // checks are ASSERTs so that the first bad combination ends the test and thousands of
            // follow-up failures are not printed.
            ASSERT_LT(length, static_cast<unsigned>(size));
            ASSERT_EQ(length, std::strlen(buffer.data()));
            for (std::size_t i = static_cast<std::size_t>(size); i < buffer.size(); ++i) {
                ASSERT_EQ(buffer[i], '\x7f') << "written past the buffer at " << i;
            }
        }
    }
}

TEST(BufferExport, LongTextIsCutAtCapacity)
{
    // 1e300 with 100 decimals has 401 characters.
    std::vector<char> buffer(360, '\x7f');
    // The vector has 360 bytes but the call is told 352, so index 352 is the first byte it must
    // leave alone. The text takes indices 0 to 350 and the terminator 351.
    const unsigned length = fNumletIntoBuffer(1e300, eRepFixedPoint, 100, 10, 0, buffer.data(), 352);
    EXPECT_EQ(length, 351u);
    EXPECT_EQ(std::string(buffer.data(), 10), "1000000000");
    EXPECT_EQ(buffer[352], '\x7f');
}

// What a call needs does not grow with `size`: with the address space capped
// far below INT_MAX bytes, a buffer that claims INT_MAX bytes formats every
// form, long digit strings included. Digits that do not fit `size` still
// give no text.
struct SizedCase {
    double value;
    int representation;
    int precision;
    unsigned long flags;
    // The size passed to the export, not the real size of the buffer, which is fixed in the test.
    // The digits setting is fixed at 10 there too.
    int size;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const SizedCase& c)
{
    return os << "value " << c.value << " rep " << c.representation << " precision "
              << c.precision << " flags 0x" << std::hex << c.flags << std::dec << " size "
              << c.size << " -> \"" << c.expected << "\"";
}

class HugeSize : public ::testing::TestWithParam<SizedCase> {};

TEST_P(HugeSize, NeedsNoMemoryOfItsOwn)
{
    const SizedCase& c = GetParam();
    // The real room is 8192 bytes even where a row claims INT_MAX. The call cannot notice the
    // difference, so a row claiming more than 8192 must have a text that fits here.
    std::vector<char> buffer(8192, '\x7f');
#if !defined(_WIN32)
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit capped = saved;
    // 1 GiB, about half of INT_MAX bytes, so an allocation that grew with `size` would fail under
    // the cap. The shift is done in rlim_t, the type of the limit.
    capped.rlim_cur = rlim_t{1} << 30;
    // A soft limit above the hard limit is refused by setrlimit, so the cap is lowered to the hard
    // limit where that is smaller. RLIM_INFINITY is tested by name and not by its order among
    // other values.
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < capped.rlim_cur) capped.rlim_cur = saved.rlim_max;
    // The limit is only ever lowered. Where the process already runs under a tighter one it stays
    // as it is, and nothing has to be restored.
    const bool cap = saved.rlim_cur == RLIM_INFINITY || saved.rlim_cur > capped.rlim_cur;
    if (cap) {
        ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
    }
#endif
    // Only this call runs under the cap. The buffer is allocated before it, and the comparisons,
    // which build strings, come after the limit is restored.
    const unsigned length = fNumletIntoBuffer(c.value, static_cast<eRepresentation>(c.representation),
                                              c.precision, 10, c.flags, buffer.data(), c.size);
#if !defined(_WIN32)
    if (cap) {
        // The hard limit was left unchanged, so the soft limit may be raised back without
        // privileges. Left in place, the cap would apply to every later test in the same process.
        ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);
    }
#endif
    EXPECT_EQ(std::string(buffer.data(), length), c.expected);
    // The comparison above uses the returned length and would not notice a missing terminator; the
    // filler byte makes sure that a zero here was written by the call.
    EXPECT_EQ(buffer[length], '\0');
}

// The 5000-digit rows come in two kinds. With 4096 claimed, the digits do not fit and the text is
// empty. With INT_MAX claimed, the conversion succeeds and the trailing zeros are dropped, so 150
// is written as " 1.5e+2" and fits the real buffer easily. The two rows for 12345 at precision 3
// differ by SIG: three decimals of the mantissa give 12.35e+3, three significant digits give
// 12.3e+3.
INSTANTIATE_TEST_SUITE_P(BufferExport, HugeSize, ::testing::Values(
    SizedCase{0.5, 0, 1, 0, INT_MAX, " 0.5"},
    SizedCase{0.5, 1, 1, 0, INT_MAX, "0.5"},
    SizedCase{0.5, 2, 1, 0, INT_MAX, "0.5"},
    SizedCase{12345.0, 3, 3, ALWAYS | ENG, INT_MAX, " 12.35e+3"},
    SizedCase{12345.0, 3, 3, ALWAYS | SIG | ENG, INT_MAX, " 12.3e+3"},
    SizedCase{0.25, 3, 3, SIG, INT_MAX, " 0.250"},
    // 5000 digits fit INT_MAX bytes, not 4096: no text.
    SizedCase{1.5, 3, 5000, ALWAYS | SIG, 4096, ""},
    SizedCase{1.5, 3, 5000, ALWAYS | ENG, 4096, ""},
    SizedCase{1.5, 3, 5000, SIG, 4096, ""},
    SizedCase{150.0, 3, 5000, ALWAYS | SIG, INT_MAX, " 1.5e+2"},
    SizedCase{150.0, 3, 5000, ALWAYS | ENG, INT_MAX, " 150"},
    SizedCase{12345.0, 3, 5000, ALWAYS | SIG | ENG, INT_MAX, " 12.345e+3"}));

} // namespace
