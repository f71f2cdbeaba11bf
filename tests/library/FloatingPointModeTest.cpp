// The numeric exports compute under round-to-nearest whatever floating-point
// mode the caller left, and give the caller its mode back: each rounding
// mode, flush-to-zero and denormals-are-zero of SSE, and on 32-bit x86 the
// x87 control word at 24-bit precision.
#include "Numlet.h"
#include "numlet/numlet_c.h"
#include "support/Host.h"
#include "support/PlatformSkips.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#if defined(__SSE__) || defined(__x86_64__)
#  include <xmmintrin.h>
#  define NUMLET_TEST_MXCSR 1
#endif

namespace {

// What a caller sets of its mode.
struct Mode {
    int rounding;
    unsigned csrExtra;         // MXCSR bits set besides the rounding
    bool x87Precision24;
};

// The mode as the processor holds it: the rounding <cfenv> reports, MXCSR
// and the x87 control word without their flags.
struct Held {
    int rounding = 0;
    unsigned csr = 0;
    unsigned x87 = 0;

    bool operator==(const Held& other) const
    {
        return rounding == other.rounding && csr == other.csr && x87 == other.x87;
    }
};

#if defined(NUMLET_TEST_MXCSR)
constexpr unsigned kFlushToZero = 0x8000;
constexpr unsigned kDenormalsAreZero = 0x0040;
#endif

#if defined(__i386__)
std::uint16_t X87Control()
{
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}
void SetX87Control(std::uint16_t control) { asm volatile("fldcw %0" : : "m"(control)); }
#endif

void SetMode(const Mode& mode)
{
    ASSERT_EQ(std::fesetround(mode.rounding), 0);
#if defined(NUMLET_TEST_MXCSR)
    _mm_setcsr((_mm_getcsr() & ~(kFlushToZero | kDenormalsAreZero)) | mode.csrExtra);
#endif
#if defined(__i386__)
    // 24 bits, or back to 53 bits.
    const auto control = static_cast<std::uint16_t>(X87Control() & ~0x0300);
    SetX87Control(mode.x87Precision24 ? control : static_cast<std::uint16_t>(control | 0x0200));
#endif
}

Held ReadMode()
{
    Held held;
    held.rounding = std::fegetround();
#if defined(NUMLET_TEST_MXCSR)
    held.csr = _mm_getcsr() & 0xFFC0;
#endif
#if defined(__i386__)
    held.x87 = X87Control() & 0x1F3F;
#endif
    return held;
}

// Every numeric export once per value, with texts whose digits depend on
// the rounding mode when the library computes under the caller's.
std::vector<std::string> Texts()
{
    const double values[] = {0.1, 2.675, 1.0 / 3.0, -123456.789, 1e23, 5e-324, 2.2250738585072014e-308};
    std::vector<std::string> texts;
    char buffer[NUMLET_MIN_BUFFER_SIZE];
    host::Options options;
    options.precision = 20;
    for (double value : values) {
        fNumletIntoBuffer(value, eRepDecimalPlaces, 20, 0, 0, buffer, sizeof buffer);
        texts.emplace_back(buffer);
        fNumletIntoBuffer(value, eRepSignificantDigits, 0, 0, 0, buffer, sizeof buffer);
        texts.emplace_back(buffer);
        fNumletIntoBuffer(value, eRepScientific, 17, 0, FMT_ALWAYS_EXPONENT, buffer, sizeof buffer);
        texts.emplace_back(buffer);
        fNumletIntoBuffer(value, eRepFixedPoint, 3, 0, 0, buffer, sizeof buffer);
        texts.emplace_back(buffer);
        fNumletNewIntoBuffer(&options, value, buffer, sizeof buffer, false);
        texts.emplace_back(buffer);
        const char* kept = fNumlet(&options, value);
        texts.emplace_back(kept != nullptr ? kept : "(null)");
        numlet_format(value, NUMLET_REP_SCIENTIFIC, 3, 0, NUMLET_ENGINEERING, buffer, sizeof buffer);
        texts.emplace_back(buffer);
    }
    return texts;
}

struct ModeCase {
    const char* name;
    Mode mode;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class FloatingPointMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FloatingPointMode, TextsOfRoundToNearestAndTheCallersModeBack)
{
    NUMLET_SKIP_IF_NO_FLOATING_POINT_MODES();
    const Mode nearest{FE_TONEAREST, 0, false};
    SetMode(nearest);
    const Held nearestHeld = ReadMode();
    const std::vector<std::string> expected = Texts();

    SetMode(GetParam().mode);
    const Held before = ReadMode();
    const std::vector<std::string> texts = Texts();
    const Held after = ReadMode();
    SetMode(nearest);

    ASSERT_FALSE(before == nearestHeld) << "the test could not set the mode";
    EXPECT_TRUE(after == before) << "the caller's mode was not given back: MXCSR " << std::hex
                                 << before.csr << " became " << after.csr << ", x87 "
                                 << before.x87 << " became " << after.x87;
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], expected[i]) << "text " << i;
}

const ModeCase kModes[] = {
    {"Downward", {FE_DOWNWARD, 0, false}},
    {"Upward", {FE_UPWARD, 0, false}},
    {"TowardZero", {FE_TOWARDZERO, 0, false}},
#if defined(NUMLET_TEST_MXCSR)
    {"FlushToZeroDenormalsAreZero", {FE_TONEAREST, kFlushToZero | kDenormalsAreZero, false}},
    {"UpwardFlushToZero", {FE_UPWARD, kFlushToZero, false}},
#endif
#if defined(__i386__)
    {"X87Precision24", {FE_TONEAREST, 0, true}},
    {"TowardZeroX87Precision24", {FE_TOWARDZERO, 0, true}},
#endif
};

INSTANTIATE_TEST_SUITE_P(CallerModes, FloatingPointMode, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
