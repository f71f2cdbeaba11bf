// The direct fixed texts (from the scaled whole number) against the general
// path (the digit conversion of the rounded value) on many values: random
// magnitudes, values next to every tie of the first ten places, and the
// rounding cases that make double arithmetic visible.
#include "format/FixedText.h"
#include "format/Rounding.h"
#include "numeric/Digits.h"
#include "numeric/PowerOfTen.h"
#include "numeric/Writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using numlet::HasDirectText;
using numlet::RoundDecimals;

constexpr std::uint32_t kSeed = 20261225;

std::string Direct(double whole, int places)
{
    char out[numlet::kShortTextRoom];
    const std::size_t n = numlet::WriteScaledWholeText(
        out, static_cast<std::uint64_t>(std::fabs(whole)), places, '.', '\0');
    return std::string(out, n);
}

// The decimal-place text of `value` at `places` the general way, without
// its sign column.
std::string General(double value, int places)
{
    char out[64];
    numlet::numeric::BoundedWriter writer(out, sizeof out);
    numlet::WriteFixedText(writer, numlet::numeric::ToDecimalPlaces(value, places), false);
    writer.Finish();
    return std::string(out + 1);
}

std::string GeneralPrint(double value, int places)
{
    char out[64];
    numlet::numeric::BoundedWriter writer(out, sizeof out);
    writer.Fixed(std::fabs(value), places, '.').Finish();
    return out;
}

std::vector<double> Values()
{
    std::vector<double> values = {1.005, 1.115, 0.49999999999999994, 0.5, 1.5, 2.5, 0.125,
                                  0.0049999999999999992, 999999999.995, 99999.999995, 4e-10,
                                  123456.785, 0.045, 1e-9, 5e-10, 0.0, 9.999999999e5};
    std::mt19937_64 random(kSeed);
    std::uniform_real_distribution<double> exponent(-12.0, 15.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 150000; ++i) {
        const double v = std::pow(10.0, exponent(random)) * (random() & 1 ? -1 : 1);
        values.push_back(v);
    }
    // Next to the ties of each place count: (n + 1/2) / 10^p and its
    // neighbours, for n of every size.
    for (int p = 0; p <= numlet::kDirectPlaces; ++p) {
        for (int i = 0; i < 3000; ++i) {
            const double n = std::floor(std::pow(10.0, unit(random) * (16.5 - p)));
            const double tie = (n + 0.5) / numlet::numeric::PowerOfTen(p);
            values.push_back(tie);
            values.push_back(std::nextafter(tie, 0.0));
            values.push_back(std::nextafter(tie, HUGE_VAL));
        }
    }
    return values;
}

TEST(DirectFixedText, AgreesWithTheDigitConversion)
{
    std::printf("seed %u\n", kSeed);
    long direct = 0;
    long mismatches = 0;
    for (double v : Values()) {
        for (int p = 0; p <= numlet::kDirectPlaces; ++p) {
            const numlet::RoundedDecimals r = RoundDecimals(p, v);
            if (!HasDirectText(p, r.whole)) continue;
            ++direct;
            const std::string fast = Direct(r.whole, p);
            const std::string slow = General(r.value, p);
            const std::string printed = GeneralPrint(r.value, p);
            if (fast != slow || fast != printed) {
                if (++mismatches <= 10) {
                    ADD_FAILURE() << std::hexfloat << v << " at " << p << " places: direct " << fast
                                  << ", conversion " << slow << ", print " << printed;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Most of these values take the direct path.
    EXPECT_GT(direct, 1000000);
}

// The engineering mantissa: RoundDecimals(p, t) * scale printed at p places
// gives the digits of whole * scale.
TEST(DirectFixedText, AgreesForScaledEngineeringMantissas)
{
    std::mt19937_64 random(kSeed);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    long mismatches = 0;
    for (int i = 0; i < 100000; ++i) {
        const double t = mantissa(random);
        for (int p = 0; p <= numlet::kDirectPlaces; ++p) {
            const numlet::RoundedDecimals r = RoundDecimals(p, t);
            for (double scale : {1.0, 10.0, 100.0}) {
                if (!HasDirectText(p, r.whole * scale)) continue;
                const std::string fast = Direct(r.whole * scale, p);
                const std::string slow = GeneralPrint(r.value * scale, p);
                if (fast != slow && ++mismatches <= 10) {
                    ADD_FAILURE() << std::hexfloat << t << " at " << p << " places, scale " << scale
                                  << ": direct " << fast << ", print " << slow;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Up to 15 significant digits, the double arithmetic of the engineering
// digit form (digits read back, scaled by 10 or 100, printed with the rest
// as decimals) writes the digits unchanged with the point moved.
TEST(DirectFixedText, ShortDigitStringsSurviveTheEngineeringArithmetic)
{
    std::mt19937_64 random(kSeed);
    std::uniform_real_distribution<double> exponent(-300.0, 300.0);
    long mismatches = 0;
    for (int i = 0; i < 100000; ++i) {
        const double v = std::pow(10.0, exponent(random));
        for (int count = 1; count <= 15; ++count) {
            const numlet::numeric::DecimalDigits d = numlet::numeric::ToSignificantDigits(v, count);
            std::uint64_t m = 0;
            for (int k = 0; k < count; ++k) m = m * 10 + static_cast<unsigned>(d.At(k) - '0');
            for (int shift = 1; shift <= 2; ++shift) {
                const int integerDigits = 1 + shift;
                const int decimals = count > integerDigits ? count - integerDigits : 0;
                const double scaled = static_cast<double>(m) /
                    numlet::numeric::PowerOfTen(count - 1) * (shift == 1 ? 10.0 : 100.0);
                char out[64];
                numlet::numeric::BoundedWriter writer(out, sizeof out);
                writer.Fixed(scaled, decimals, '.').Finish();
                char expected[64];
                numlet::numeric::BoundedWriter digits(expected, sizeof expected);
                digits.Digits(d, 0, integerDigits);
                if (decimals > 0) digits.Char('.').Digits(d, integerDigits, decimals);
                digits.Finish();
                if (std::string(out) != expected && ++mismatches <= 10) {
                    ADD_FAILURE() << std::hexfloat << v << " count " << count << " shift " << shift
                                  << ": arithmetic " << out << ", digits " << expected;
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
