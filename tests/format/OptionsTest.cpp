// fNumletNewIntoBuffer: settings read from the host's options object.
#include "Numlet.h"
#include "format/RecordingOptions.h"
#include "support/PlatformSkips.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Offers 352 bytes, the smallest size these tests see accepted, since 351 is refused below. The
// returned length has to match the distance to the terminator, so it leaves the terminator out and
// the text can hold no earlier one.
std::string Format(RecordingOptions& options, double value, bool noDecimals = false)
{
    char buffer[352];
    const unsigned length = fNumletNewIntoBuffer(&options, value, buffer, sizeof buffer, noDecimals);
    EXPECT_EQ(length, std::string(buffer).size());
    return buffer;
}

TEST(OptionsExport, CallsTheGettersInContractOrder)
{
    RecordingOptions options;
    Format(options, 1.0);
    const std::vector<std::string> expected{
        "GetDigits", "GetRepresentation", "GetPrecision", "UseWholeNumber", "AlwaysExponent",
        "UseSignificantDigits", "UseEngineering", "UseFieldWidth", "ShowTrailingZeros"};
    // Comparing whole lists also catches a getter that is missing, repeated or added, not just one
    // out of place.
    EXPECT_EQ(options.calls, expected);
}

TEST(OptionsExport, RejectsBuffersBeforeAskingTheHost)
{
    RecordingOptions options;
    char buffer[351];
    // A size of 400 is large enough, so only the null pointer can cause this refusal. The next
    // call has a real buffer that is one byte short, and the empty call list shows that neither
    // got as far as a getter.
    EXPECT_EQ(fNumletNewIntoBuffer(&options, 1.0, nullptr, 400, false), NUMLET_BUFFER_ERROR);
    EXPECT_EQ(fNumletNewIntoBuffer(&options, 1.0, buffer, 351, false), NUMLET_BUFFER_ERROR);
    EXPECT_TRUE(options.calls.empty());
}

TEST(OptionsExport, NoDecimalsZeroesThePrecisionOutsideFixedAndSignificant)
{
    RecordingOptions options;
    EXPECT_EQ(Format(options, 3.14159, true), " 3");
    // Fixed form keeps its two decimals although noDecimals is set, and it writes no blank in the
    // sign's place.
    options.representation = eRepFixedPoint;
    EXPECT_EQ(Format(options, 3.14159, true), "3.14");
    options.representation = eRepScientific;
    // The exponent is forced because representation 3 may print a value of this size in plain
    // form. 31415.9 is then 3.14159e+4, and without decimals 3e+4 remains.
    options.alwaysExponent = true;
    EXPECT_EQ(Format(options, 31415.9, true), " 3e+4");
}

TEST(OptionsExport, SignificantDigitsComeFromTheDigitsSetting)
{
    RecordingOptions options;
    options.representation = eRepSignificantDigits;
    options.digits = 3;
    EXPECT_EQ(Format(options, 0.1), "0.1");
    // Rounding to three digits gives 12300, with two filler zeros, and stays plain; 1234567 would
    // need four and turns to 1.23e6. In 9.9996 the carry runs through every digit and leaves 10.
    EXPECT_EQ(Format(options, 12345.678), "12300");
    EXPECT_EQ(Format(options, 1234.5), "1230");
    EXPECT_EQ(Format(options, 1234567.0), "1.23e6");
    EXPECT_EQ(Format(options, 9.9996), "10");
    EXPECT_EQ(Format(options, 0.000123), "1.23e-4");
}

// Representation 2 with the host's count (15 for a negative one).
struct SignificantCase {
    int count;
    double value;
    const char* expected;
};

// GoogleTest prints the parameter with this when a case fails.
std::ostream& operator<<(std::ostream& os, const SignificantCase& c)
{
    return os << c.value << " with " << c.count << " digits -> \"" << c.expected << '"';
}

class SignificantTexts : public testing::TestWithParam<SignificantCase> {};

TEST_P(SignificantTexts, ComeOutByteForByte)
{
    RecordingOptions options;
    options.representation = eRepSignificantDigits;
    options.digits = GetParam().count;
    EXPECT_EQ(Format(options, GetParam().value), GetParam().expected);
}

// In these cases a number keeps its plain form with up to three filler zeros before the point:
// 12000 stays, 120000 becomes 1.2e5. Below 1, a zero right after the point is enough for an
// exponent, so 0.5 stays and 0.05 becomes 5e-2. Counts above 17 give the same 17 digits as 17
// itself. 0.95 with one digit gives 0.9 because the stored double lies just under 0.95, while 15
// is an exact tie and goes up to 20.
INSTANTIATE_TEST_SUITE_P(Counts, SignificantTexts, testing::Values(
    SignificantCase{15, 12345.678, "12345.678"},
    SignificantCase{15, -42.5, "-42.5"},
    SignificantCase{15, 0.5, "0.5"},
    SignificantCase{15, 0.05, "5e-2"},
    SignificantCase{-1, -0.05, "-5e-2"},
    SignificantCase{15, 0.0123, "1.23e-2"},
    SignificantCase{15, 1000.0, "1000"},
    SignificantCase{15, 10000.0, "1e4"},
    SignificantCase{15, 12000.0, "12000"},
    SignificantCase{15, 120000.0, "1.2e5"},
    SignificantCase{15, 1.2e6, "1.2e6"},
    SignificantCase{-5, 1e15, "1e15"},
    SignificantCase{15, 0.0, "0."},
    SignificantCase{2, 99.5, "100"},
    SignificantCase{2, 9950.0, "1e4"},
    SignificantCase{1, 15.0, "20"},
    SignificantCase{1, 15000.0, "2e4"},
    SignificantCase{5, -1234.5678, "-1234.6"},
    SignificantCase{17, 0.1, "0.10000000000000001"},
    SignificantCase{17, 1e300, "1.0000000000000001e300"},
    SignificantCase{400, 2.0 / 3.0, "0.66666666666666663"},
    SignificantCase{INT_MAX, -0.25, "-0.25"},
    SignificantCase{INT_MIN, 12345.678, "12345.678"},
    SignificantCase{352, std::numeric_limits<double>::max(), "1.7976931348623157e308"},
    SignificantCase{18, std::numeric_limits<double>::denorm_min(), "4.9406564584124654e-324"},
    // Up to eight digits are one word; its trailing zeros go, and a carry
    // at the eighth digit leaves "1".
    SignificantCase{8, 12345678.9, "12345679"},
    SignificantCase{8, 0.000123, "1.23e-4"},
    SignificantCase{8, 99999999.5, "1e8"},
    SignificantCase{7, 1234567.0, "1234567"},
    SignificantCase{3, 1e-5, "1e-5"},
    SignificantCase{6, -1e-300, "-1e-300"},
    SignificantCase{1, 0.95, "0.9"},
    // Longer counts drop more than a word of trailing zeros.
    SignificantCase{9, 1.5, "1.5"},
    SignificantCase{17, 1.5, "1.5"}));

// Fails in the third getter of the contract order, so the library is already partway through
// reading the settings when the exception leaves the host.
struct ThrowingOptions final : RecordingOptions {
    int GetPrecision() override { throw std::runtime_error("host failure"); }
};

TEST(OptionsExport, PassesAHostExceptionThrough)
{
    NUMLET_SKIP_IF_EXCEPTIONS_STOP_AT_DLL();
    ThrowingOptions options;
    char buffer[352];
    EXPECT_THROW(fNumletNewIntoBuffer(&options, 1.0, buffer, sizeof buffer, false), std::runtime_error);
}

} // namespace
