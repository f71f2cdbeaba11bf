// The C functions give what the C++ exports give for the same settings, and
// survive null and hostile arguments.
#include "numlet/numlet_c.h"

#include "Numlet.h"
#include "hosts/CStructHosts.h"
#if !defined(_WIN32)
#include "numlet/FixedPitchMeasurer.h"
#endif
#include "numlet/Version.h"
#include "support/PlatformSkips.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>
#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

namespace {

using numlet::hosts::FormatHost;
using numlet::hosts::FromC;
using numlet::hosts::NameHost;
using numlet::hosts::ObjectHost;

// The values without finite digits go through the same comparisons as the ordinary ones.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The returned length is kept beside the text, so a right text with a wrong length still counts as
// a difference.
struct Formatted {
    unsigned length;
    std::string text;
    bool operator==(const Formatted& o) const { return length == o.length && text == o.text; }
};

// Lets GoogleTest print both sides of a failed comparison; the quotes make a leading blank
// visible.
std::ostream& operator<<(std::ostream& os, const Formatted& f)
{
    return os << f.length << " \"" << f.text << "\"";
}

// Runs one formatting call on a fresh buffer. The fill is a nonzero byte, so a terminator found in
// the buffer was written by the call, and the text taken is at most size characters.
template <typename Call>
Formatted Capture(int size, Call call)
{
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\x7f');
    const unsigned length = call(buffer.data(), size);
    return {length, std::string(buffer.data(), std::min<std::size_t>(std::strlen(buffer.data()),
                                                                      static_cast<std::size_t>(size)))};
}

Formatted ViaC(const numlet_format_settings& s, double value, int size, bool noDecimals)
{
    return Capture(size, [&](char* b, int n) { return numlet_format_with(&s, value, b, n, noDecimals); });
}

// The same settings reach the C++ export through a host object, which FromC fills from the C
// struct.
Formatted ViaCpp(const numlet_format_settings& s, double value, int size, bool noDecimals)
{
    FormatHost host(FromC(s));
    return Capture(size, [&](char* b, int n) { return fNumletNewIntoBuffer(&host, value, b, n, noDecimals); });
}

// Turns the switches of the struct back into flag bits, the reverse of Settings, so that one
// struct can drive both the struct functions and the flag functions. A nonzero field counts as
// set.
unsigned long FlagsOf(const numlet_format_settings& s)
{
    return (s.trim_zeros ? NUMLET_TRIM_ZEROS : 0) | (s.whole_number ? NUMLET_WHOLE_NUMBER : 0) |
           (s.field_width ? NUMLET_FIELD_WIDTH : 0) | (s.always_exponent ? NUMLET_ALWAYS_EXPONENT : 0) |
           (s.significant_digits ? NUMLET_SIGNIFICANT : 0) | (s.engineering ? NUMLET_ENGINEERING : 0);
}

// Compares two pairs of functions for one combination: those taking a settings struct, then those
// taking flags. Only the first pair has a noDecimals argument. A failed ASSERT leaves just this
// helper, so a caller's loops go on to the next combination.
void ExpectSameTexts(const numlet_format_settings& s, double value, int size, bool noDecimals)
{
    SCOPED_TRACE(testing::Message() << "value " << value << " rep " << s.representation
                                    << " precision " << s.precision << " digits " << s.digits
                                    << " flags 0x" << std::hex << FlagsOf(s) << std::dec
                                    << " size " << size << " noDecimals " << noDecimals);
    ASSERT_EQ(ViaC(s, value, size, noDecimals), ViaCpp(s, value, size, noDecimals));
    const unsigned long flags = FlagsOf(s);
    // The flag functions get the values of the same struct, so both pairs are tested on identical
    // settings.
    const Formatted c = Capture(size, [&](char* b, int n) {
        return numlet_format(value, s.representation, s.precision, s.digits, flags, b, n);
    });
    const Formatted cpp = Capture(size, [&](char* b, int n) {
        return fNumletIntoBuffer(value, static_cast<eRepresentation>(s.representation), s.precision,
                                 s.digits, flags, b, n);
    });
    ASSERT_EQ(c, cpp);
}

numlet_format_settings Settings(int rep, int precision, int digits, unsigned long flags)
{
    numlet_format_settings s{};
    s.representation = rep;
    s.precision = precision;
    s.digits = digits;
    // Each flag is paired with a pointer to the struct member that stands for it. A new switch
    // needs a row here and a term in FlagsOf, or the two forms would be compared with different
    // settings.
    const std::pair<unsigned long, int numlet_format_settings::*> switches[] = {
        {NUMLET_TRIM_ZEROS, &numlet_format_settings::trim_zeros},
        {NUMLET_WHOLE_NUMBER, &numlet_format_settings::whole_number},
        {NUMLET_FIELD_WIDTH, &numlet_format_settings::field_width},
        {NUMLET_ALWAYS_EXPONENT, &numlet_format_settings::always_exponent},
        {NUMLET_SIGNIFICANT, &numlet_format_settings::significant_digits},
        {NUMLET_ENGINEERING, &numlet_format_settings::engineering},
    };
    // Each field becomes exactly 0 or 1, whatever bit its flag is.
    for (const auto& [flag, field] : switches) s.*field = (flags & flag) != 0;
    return s;
}

// Values and settings of the format tables: every representation with the
// switches acting in it, at the counts where the forms change.
TEST(CFormat, TablesGiveTheTextsOfTheExports)
{
    const double values[] = {12345.678, -0.5, 2.5, 0.125, 1.005, 0.3, -0.3, 0.05, 1e-7, 1e-17,
                             1e10, 9999999999.994, 9999999999.996, 3.14159, 42.0, -42.0, 0.0,
                             -0.0, 1e300, -1e-300, 4.9e-324, 4294967295.0, -2147483648.0,
                             0.00012345, 1e12, kInf, -kInf, kNaN, 123e-6, 45.6e6};
    // Representations 0 to 3 are surrounded by values on both sides of that range, up to the
    // limits of int, which both interfaces have to treat alike.
    const int reps[] = {-1, 0, 1, 2, 3, 4, INT_MIN, INT_MAX};
    const int counts[] = {INT_MIN, -3, -1, 0, 1, 2, 3, 6, 10, 17, 20, 21, 308, 351, INT_MAX};
    // Representation 3 goes through all 64 flag values and the others through every third one, 0,
    // 3, 6 up to 63, which keeps the nested loops affordable. noDecimals follows the lowest flag
    // bit and needs no loop of its own. A size of 351 is refused, so 352 is the tightest buffer
    // that gives texts.
    for (double value : values)
        for (int rep : reps)
            for (int precision : counts)
                for (int digits : {-1, 0, 3, 10, 400})
                    for (unsigned long flags = 0; flags < 64; flags += (rep == 3 ? 1 : 3))
                        ExpectSameTexts(Settings(rep, precision, digits, flags), value, 352,
                                        (flags & 1) != 0);
}

TEST(CFormat, RandomValuesAndSettingsGiveTheTextsOfTheExports)
{
    // The seed is fixed, so a failing combination comes up again in the next run.
    const std::uint64_t seed = 20261225;
    std::cout << "random seed " << seed << "\n";
    std::mt19937_64 random(seed);
    const int sizes[] = {352, 353, 400, 4096};
    for (int i = 0; i < 100000; ++i) {
        double value;
        // Three kinds of value are mixed. Raw bit patterns reach NaN, infinities, subnormals and
        // extreme exponents, but seldom the sizes people write, so the other two kinds supply
        // those.
        switch (random() % 3) {
        case 0: {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            break;
        }
        // Whole numbers from -1000000 to 1000000 are scaled by powers of two from -40 to 39. The
        // results are exact in binary, for example 5 with exponent -1 is 2.5, so true halfway
        // cases of rounding occur.
        case 1: value = std::ldexp(static_cast<double>(random() % 2000001) - 1000000.0,
                                   static_cast<int>(random() % 80) - 40); break;
        // Thousandths from -10000 to 10000, most of them not exact in binary, for example 1005 /
        // 1000 for 1.005.
        default: value = (static_cast<double>(random() % 20000001) - 10000000.0) / 1000.0; break;
        }
        // The ranges overlap the valid ones on both sides: representations run from -1 to 4,
        // precision and digits from -5 to 24.
        const int rep = static_cast<int>(random() % 6) - 1;
        const int precision = static_cast<int>(random() % 30) - 5;
        const int digits = static_cast<int>(random() % 30) - 5;
        const unsigned long flags = random() % 64;
        ExpectSameTexts(Settings(rep, precision, digits, flags), value, sizes[random() % 4],
                        random() % 4 == 0);
    }
}

// A zeroed settings struct sets no switch: each switch set alone gives the
// text of its one flag in numlet_format.
TEST(CFormat, ZeroedSettingsSetNoSwitch)
{
    using Field = int numlet_format_settings::*;
    // The first row names no field and no flag, and so compares a struct without switches with
    // flags of 0.
    const struct {
        Field field;
        unsigned long flag;
    } switches[] = {{nullptr, 0},
                    {&numlet_format_settings::trim_zeros, NUMLET_TRIM_ZEROS},
                    {&numlet_format_settings::whole_number, NUMLET_WHOLE_NUMBER},
                    {&numlet_format_settings::field_width, NUMLET_FIELD_WIDTH},
                    {&numlet_format_settings::always_exponent, NUMLET_ALWAYS_EXPONENT},
                    {&numlet_format_settings::significant_digits, NUMLET_SIGNIFICANT},
                    {&numlet_format_settings::engineering, NUMLET_ENGINEERING}};
    char c[400], flags[400];
    for (const auto& which : switches) {
        for (int rep = 0; rep <= 3; ++rep) {
            for (double value : {2.5, 1234.5, 0.000125, 42.0, 1e15}) {
                // The struct starts from zero for every combination, so a switch set for an
                // earlier row cannot linger.
                numlet_format_settings s{};
                s.representation = rep;
                s.precision = 3;
                s.digits = 12;
                // The null member pointer of the first row must not be applied to the struct.
                if (which.field != nullptr) s.*which.field = 1;
                numlet_format_with(&s, value, c, sizeof c, 0);
                numlet_format(value, rep, 3, 12, which.flag, flags, sizeof flags);
                EXPECT_STREQ(c, flags) << "flag 0x" << std::hex << which.flag << " rep " << rep;
            }
        }
    }
    // Only the precision is set; representation 0 and 0 digits still give two decimals. The blank
    // stands where a negative number has its minus sign.
    numlet_format_settings zeroed{};
    zeroed.precision = 2;
    numlet_format_with(&zeroed, 1.5, c, sizeof c, 0);
    EXPECT_STREQ(c, " 1.50");
}

TEST(CFormat, NullAndSmallBuffersAndMissingSettings)
{
    char buffer[400];
    const numlet_format_settings s = Settings(0, 2, 10, 0);
    // The refusals: a null buffer, a size of 351 or less, and missing settings all give the error
    // value and not a length.
    EXPECT_EQ(numlet_format(1.0, 0, 2, 10, 0, nullptr, 352), NUMLET_BUFFER_ERROR);
    EXPECT_EQ(numlet_format(1.0, 0, 2, 10, 0, buffer, 351), NUMLET_BUFFER_ERROR);
    EXPECT_EQ(numlet_format(1.0, 0, 2, 10, 0, buffer, INT_MIN), NUMLET_BUFFER_ERROR);
    EXPECT_EQ(numlet_format_with(nullptr, 1.0, buffer, sizeof buffer, 0), NUMLET_BUFFER_ERROR);
    EXPECT_EQ(numlet_format_with(&s, 1.0, nullptr, 352, 0), NUMLET_BUFFER_ERROR);
    EXPECT_EQ(numlet_format_with(&s, 1.0, buffer, 0, 0), NUMLET_BUFFER_ERROR);
    // The length of 5 counts the leading blank but not the terminator.
    EXPECT_EQ(numlet_format_with(&s, 1.0, buffer, sizeof buffer, 0), 5u);
    EXPECT_STREQ(buffer, " 1.00");
}

#if !defined(_WIN32)
TEST(CFormat, FailedAllocationIsAnErrorResult)
{
    // With the address space capped, format_many's text buffer of INT_MAX
    // bytes cannot be had: it reports that instead of letting std::bad_alloc
    // out. The single-value functions need no memory at all.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    rlimit capped = saved;
    capped.rlim_cur = rlim_t{1} << 30;
    // A soft limit may not exceed the hard limit. Where the hard limit is already below 1 GiB, the
    // cap goes down to it, or setrlimit would fail.
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < capped.rlim_cur) capped.rlim_cur = saved.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
    // Results are only collected while the cap holds and are checked after it is lifted. A failing
    // check therefore cannot leave the test early with the limit in place, and the test framework
    // has its memory back when it writes a message.
    char buffer[400] = "x";
    const numlet_format_settings s = Settings(0, 1, 10, 0);
    // The size passed is INT_MAX, though the text needs only 5 bytes. Under a cap of 1 GiB this
    // succeeds only if no memory in proportion to the stated size is asked for.
    const unsigned plain = numlet_format(0.5, 0, 1, 10, 0, buffer, INT_MAX);
    const std::string plainText = buffer;
    // The buffer is reset so that the text of the first call cannot pass for the text of the
    // second.
    std::strcpy(buffer, "x");
    const unsigned with = numlet_format_with(&s, 0.5, buffer, INT_MAX, 0);
    const std::string withText = buffer;
    const double values[] = {0.5};
    // An arbitrary start value that must survive, since a call failing for memory does not write
    // the needed size.
    std::size_t needed = 7;
    const int many = numlet_format_many(&s, values, 1, 0, INT_MAX, buffer, sizeof buffer, nullptr, &needed);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);
    EXPECT_EQ(plain, 4u);
    EXPECT_EQ(plainText, " 0.5");
    EXPECT_EQ(with, 4u);
    EXPECT_EQ(withText, " 0.5");
    EXPECT_EQ(many, NUMLET_ERROR_MEMORY);
    EXPECT_EQ(needed, 7u);
}
#endif

// format_many against numlet_format_with, one value at a time.
std::vector<std::string> OneByOne(const numlet_format_settings& s, const std::vector<double>& values,
                                  int textSize)
{
    // Builds the reference for format_many. One buffer serves all values, because each text is
    // copied into the result before the next call overwrites it.
    std::vector<std::string> texts;
    std::vector<char> buffer(static_cast<std::size_t>(textSize));
    for (double v : values) {
        numlet_format_with(&s, v, buffer.data(), textSize, 0);
        texts.emplace_back(buffer.data());
    }
    return texts;
}

// The label names the test case, and textSize is the size allowed to each single text, separate
// from the size of the block that receives all of them.
struct ManyCase {
    const char* label;
    numlet_format_settings settings;
    int textSize;
};

std::ostream& operator<<(std::ostream& os, const ManyCase& c)
{
    return os << "rep " << c.settings.representation << " precision "
              << c.settings.precision << " digits " << c.settings.digits << " text size "
              << c.textSize;
}

// The fixture adds nothing; it only carries the ManyCase parameter.
class CFormatMany : public testing::TestWithParam<ManyCase> {};

TEST_P(CFormatMany, TextsOffsetsAndNeededSizeAtEveryBlockSize)
{
    const ManyCase& c = GetParam();
    // The texts differ much in length, so the block sizes tried below end inside texts, at
    // terminators and exactly between two texts.
    const std::vector<double> values = {0.125, -2.5, 1e300, kNaN, 0.0, 12345.678, -1e-300, 42.0};
    const std::vector<std::string> expected = OneByOne(c.settings, values, c.textSize);
    std::size_t total = 0;
    // The texts lie one after another in the block, each with its own terminator, hence the extra
    // byte for each.
    for (const std::string& t : expected) total += t.size() + 1;

    // Going up one byte at a time from an empty block covers each place where the space can run
    // out, then 400 sizes with room to spare.
    for (std::size_t blockSize = 0; blockSize <= total + 400; ++blockSize) {
        SCOPED_TRACE(testing::Message() << "block size " << blockSize);
        // The 16 bytes behind the stated size are guards: they belong to the vector but not to the
        // block, and must keep their fill.
        std::vector<char> block(blockSize + 16, '\x7f');
        // SIZE_MAX marks an offset that was never written.
        std::vector<std::size_t> offsets(values.size(), SIZE_MAX);
        std::size_t needed = 0;
        const int result = numlet_format_many(&c.settings, values.data(), values.size(), 0,
                                              c.textSize, block.data(), blockSize, offsets.data(),
                                              &needed);
        // A block of exactly total bytes is enough; one byte less is reported as too small.
        EXPECT_EQ(result, blockSize >= total ? NUMLET_OK : NUMLET_ERROR_SPACE);
        // The full size is reported even when the block is too small, so a caller can allocate it
        // and call again.
        EXPECT_EQ(needed, total);
        for (std::size_t i = blockSize; i < block.size(); ++i) ASSERT_EQ(block[i], '\x7f') << i;
        // Works out independently where each text must begin: at the sum of the lengths and
        // terminators before it.
        std::size_t at = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The terminator counts as part of the text, so a text whose characters just fit but
            // whose terminator does not is left out. The check ends at the first such text.
            if (at + expected[i].size() + 1 > blockSize) {
                EXPECT_EQ(offsets[i], SIZE_MAX) << "a text that did not fit has no offset";
                break;
            }
            ASSERT_EQ(offsets[i], at);
            EXPECT_EQ(std::string(block.data() + at), expected[i]);
            at += expected[i].size() + 1;
        }
    }
}

// Precision 340 runs once with 352 bytes for each text and once with 1000, so the same settings
// are seen under a tight and a wide limit. The labels become parts of test names, where GoogleTest
// allows no blanks.
INSTANTIATE_TEST_SUITE_P(Settings, CFormatMany, testing::Values(
    ManyCase{"TwoDecimals", Settings(0, 2, 10, 0), 352},
    ManyCase{"ThreeHundredDecimalsCut", Settings(1, 340, 10, 0), 352},
    ManyCase{"ThreeHundredDecimalsWhole", Settings(1, 340, 10, 0), 1000},
    ManyCase{"Significant", Settings(2, 0, 17, 0), 352},
    ManyCase{"NoText", Settings(7, 2, 10, 0), 352}),
    [](const testing::TestParamInfo<ManyCase>& info) { return std::string(info.param.label); });

// With noDecimals set the precision of 3 is ignored: 1.5 gives a blank and 2, and -2.25 gives -2.
// Each text takes 2 characters and a terminator, so the second begins at offset 3 and the block
// needs 6 bytes.
TEST(CFormatMany, NoDecimalsAsTheSingleFunction)
{
    const numlet_format_settings s = Settings(0, 3, 10, 0);
    const double values[] = {1.5, -2.25};
    char block[32];
    std::size_t offsets[2], needed = 0;
    ASSERT_EQ(numlet_format_many(&s, values, 2, 1, 352, block, sizeof block, offsets, &needed), NUMLET_OK);
    EXPECT_STREQ(block + offsets[0], " 2");
    EXPECT_STREQ(block + offsets[1], "-2");
    EXPECT_EQ(needed, 6u);
}

TEST(CFormatMany, NullAndHostileArguments)
{
    const numlet_format_settings s = Settings(0, 2, 10, 0);
    const double values[] = {1.0};
    char block[16] = "untouched";
    // The value 12345 is there to show whether a refused call wrote the needed size.
    std::size_t needed = 12345, offsets[1];
    EXPECT_EQ(numlet_format_many(nullptr, values, 1, 0, 352, block, sizeof block, offsets, &needed), NUMLET_ERROR_ARGUMENT);
    EXPECT_EQ(numlet_format_many(&s, nullptr, 1, 0, 352, block, sizeof block, offsets, &needed), NUMLET_ERROR_ARGUMENT);
    // A null block is an argument error only when its stated size is not 0.
    EXPECT_EQ(numlet_format_many(&s, values, 1, 0, 352, nullptr, sizeof block, offsets, &needed), NUMLET_ERROR_ARGUMENT);
    EXPECT_EQ(numlet_format_many(&s, values, 1, 0, 351, block, sizeof block, offsets, &needed), NUMLET_ERROR_ARGUMENT);
    EXPECT_EQ(numlet_format_many(&s, values, 1, 0, INT_MIN, block, sizeof block, offsets, &needed), NUMLET_ERROR_ARGUMENT);
    // The five refused calls have written neither to the block nor to the needed size.
    EXPECT_STREQ(block, "untouched");
    EXPECT_EQ(needed, 12345u);
    // No values: nothing needed; a null block of 0 bytes asks for the size.
    EXPECT_EQ(numlet_format_many(&s, nullptr, 0, 0, 352, nullptr, 0, nullptr, &needed), NUMLET_OK);
    EXPECT_EQ(needed, 0u);
    // The usual first call of two: it reports the lack of space together with 6 bytes, five
    // characters and the terminator.
    EXPECT_EQ(numlet_format_many(&s, values, 1, 0, 352, nullptr, 0, nullptr, &needed), NUMLET_ERROR_SPACE);
    EXPECT_EQ(needed, 6u);
    // The offsets and the needed size are both optional outputs.
    EXPECT_EQ(numlet_format_many(&s, values, 1, 0, 352, block, sizeof block, nullptr, nullptr), NUMLET_OK);
    EXPECT_STREQ(block, " 1.00");
}

// ---------------------------------------------------------------------------
// Names

numlet_name_options Options()
{
    // The base that the option sets start from: shortening is on, with one part of prefix and one
    // of suffix, both split at dots. The other fields stay 0, so the code page is the selected
    // one.
    numlet_name_options o{};
    o.shortening_enabled = 1;
    o.has_prefix = o.has_suffix = 1;
    o.prefix_count = o.suffix_count = 1;
    o.prefix_separators = o.suffix_separators = ".";
    return o;
}

template <typename Change>
numlet_name_options With(Change change)
{
    // The change works on a fresh copy of the base, so an option set states only what differs and
    // no set affects another.
    numlet_name_options o = Options();
    change(o);
    return o;
}

// Two extremes of length: a name without a separator, and one made of nothing else.
const std::string kLong(100000, 'n');
const std::string kDots(2000, '.');

std::string EveryByte()
{
    // Starts at 1 because a zero byte would end the C string.
    std::string s;
    for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

// The two 82 A0 names hold characters of 932, and the one ending in 81 stops after a lead byte of
// that page with no second byte. The list copies kLong and kDots while the program starts, so they
// must stay defined above it: within a file such objects are built in the order they are written.
const std::vector<std::string> kNames = {
    "", "System.Unit.Group.Item", "A.B", "A.B.C.D", "Chassis.Brakes.FrontLeft.Pressure",
    "Bus:Node.Msg.Sig", "\x82\xa0.\x82\xa0\x82\xa0.x", "a.\x81", kLong, kDots, EveryByte(),
    "System." + std::string(1200, 'u') + ".Item"};

// Besides ordinary settings there are counts at the limits of int, a null separator list and a
// switch value of -7. The separators point to string literals, so the copied structs stay valid
// for the whole run.
const std::vector<numlet_name_options> kOptionSets = {
    Options(),
    With([](numlet_name_options& o) { o.ellipsis_at_start = 1; }),
    With([](numlet_name_options& o) { o.by_segments = 1; }),
    With([](numlet_name_options& o) { o.always_hide_middle = 1; }),
    With([](numlet_name_options& o) { o.shortening_enabled = 0; }),
    With([](numlet_name_options& o) { o.has_prefix = 0; o.suffix_count = 2; }),
    With([](numlet_name_options& o) { o.prefix_count = INT_MIN; o.suffix_count = INT_MAX; }),
    With([](numlet_name_options& o) { o.prefix_separators = ":."; o.suffix_separators = nullptr; }),
    With([](numlet_name_options& o) { o.ellipsis_at_start = -7; o.by_segments = 1; o.prefix_count = 2; }),
};

// The parameter is the process code page. It is selected before each test and put back to 0
// afterwards, also when the test body failed.
class CNames : public testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_EQ(numlet_set_code_page(GetParam()), 0); }
    void TearDown() override { numlet_set_code_page(0); }
};

TEST_P(CNames, SplitGivesThePartsOfTheExport)
{
    for (const numlet_name_options& options : kOptionSets) {
        for (const std::string& name : kNames) {
            // Each part buffer has room for the whole name and its terminator, since any one part
            // may take up all of the name.
            const std::size_t size = name.size() + 1;
            std::vector<char> c[3], cpp[3];
            for (auto* parts : {c, cpp})
                for (int i = 0; i < 3; ++i) parts[i].assign(size, '\x7f');
            numlet_split(&options, name.c_str(), c[0].data(), c[1].data(), c[2].data());
            NameHost host(FromC(options));
            SplitObjectName(&host, name.c_str(), cpp[0].data(), cpp[1].data(), cpp[2].data());
            // The buffers are compared whole, fill included, so bytes written behind a terminator
            // show up as a difference too. The message quotes at most 40 bytes, because one of the
            // names has 100000.
            for (int i = 0; i < 3; ++i) ASSERT_EQ(c[i], cpp[i]) << "part " << i << " of " << name.substr(0, 40);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, CNames, testing::Values(0, 932, 936));

#if !defined(_WIN32)
// On Windows the measurer is the caller's device context, as for the export.
TEST_P(CNames, ShortenGivesTheTextOfTheExportInBothForms)
{
    // The measurer refers to this variable by its address, so it has to live as long as the
    // measurer is used.
    int pitch = 10;
    const numlet_measurer measurer = numlet_fixed_pitch_measurer(&pitch);
    FixedPitchMeasurer reference(10);
    for (const numlet_name_options& options : kOptionSets) {
        for (const std::string& name : kNames) {
            for (int width : {INT_MIN, 0, 50, 150, 180, 10000, INT_MAX}) {
                for (unsigned size : {0u, 5u, 17u, 4096u, 200000u}) {
                    SCOPED_TRACE(testing::Message() << name.substr(0, 40) << " width " << width << " size " << size);
                    // The size passed leaves out the terminator, so the buffer has one byte more.
                    // With size 0 there is still room for the empty text.
                    std::vector<char> c(size + 1, '\x7f'), cpp(size + 1, '\x7f');
                    // The start value of -1 is neither answer, so a flag that was not written
                    // fails the comparison with 0 or 1.
                    int cShortened = -1;
                    bool cppShortened = false;
                    NameHost host(FromC(options));
                    const char* cResult = numlet_shorten(&options, name.c_str(), &measurer, width, c.data(), size, &cShortened);
                    BuildShortenedObjectName(&host, name.c_str(), &reference, width, cpp.data(), size, &cppShortened);
                    ASSERT_EQ(cResult, c.data());
                    ASSERT_EQ(c, cpp);
                    ASSERT_EQ(cShortened, cppShortened ? 1 : 0);
                }
                // The in-place form overwrites its input, so each interface works on its own copy.
                // The strings keep their size, and comparing them also covers the bytes behind a
                // new, earlier terminator.
                std::string cName = name, cppName = name;
                int cShortened = -1;
                bool cppShortened = false;
                NameHost host(FromC(options));
                // The result must be the address of the name that was passed in.
                ASSERT_EQ(numlet_shorten_in_place(&options, &cName[0], &measurer, width, &cShortened), cName.c_str());
                BuildShortenedObjectName(&host, &cppName[0], &reference, width, &cppShortened);
                ASSERT_EQ(cName, cppName);
                ASSERT_EQ(cShortened, cppShortened ? 1 : 0);
            }
        }
    }
}

// A C measurer answering from a table of widths per byte, or failing.
struct TableMeasurer {
    int perByte;
    int average;
    bool textFails;
    bool averageFails;
    int calls;
};

// The width depends on the byte count alone: 7 bytes at 10 per byte are 70. A failing call is
// counted first and leaves the output untouched.
int TableMeasureText(void* context, const char*, int byteCount, int* width)
{
    auto* m = static_cast<TableMeasurer*>(context);
    ++m->calls;
    if (m->textFails) return 0;
    *width = m->perByte * byteCount;
    return 1;
}

int TableAverage(void* context, int* width)
{
    auto* m = static_cast<TableMeasurer*>(context);
    ++m->calls;
    if (m->averageFails) return 0;
    *width = m->average;
    return 1;
}

// The C++ export seeing the same answers through an ITextMeasurer.
struct CppTableMeasurer final : ITextMeasurer {
    TableMeasurer m;
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        return TableMeasureText(&m, text, byteCount, width) != 0;
    }
    bool GetAverageCharWidth(int* width) override { return TableAverage(&m, width) != 0; }
};

TEST(CMeasurer, CallbacksAndTheirFailuresCountAsForAnInterface)
{
    const numlet_name_options options = Options();
    // One ordinary table is followed by a failing text measurement, a failing average, negative
    // widths, an average of 0, and an average that disagrees with the width per byte.
    const TableMeasurer tables[] = {{10, 10, false, false, 0}, {10, 10, true, false, 0},
                                    {10, 10, false, true, 0},  {-5, 3, false, false, 0},
                                    {10, 0, false, false, 0},  {7, 13, false, false, 0}};
    for (const TableMeasurer& table : tables) {
        // Each side gets its own copy of the row, so both counts start at 0.
        TableMeasurer cTable = table;
        CppTableMeasurer cpp;
        cpp.m = table;
        numlet_measurer measurer{TableMeasureText, TableAverage, &cTable};
        char c[64], reference[64];
        NameHost host(FromC(options));
        numlet_shorten(&options, "System.Unit.Group.Item", &measurer, 150, c, 63, nullptr);
        BuildShortenedObjectName(&host, "System.Unit.Group.Item", &cpp, 150, reference, 63, nullptr);
        EXPECT_STREQ(c, reference);
        // Equal counts show that the C callbacks are asked as often as the interface, with no
        // extra attempt after a failure.
        EXPECT_EQ(cTable.calls, cpp.m.calls);
    }
}

TEST(CMeasurer, MissingFunctionsAndMeasurerMeasureZero)
{
    // Hiding the middle regardless of the width makes the shortening visible here: with widths of
    // 0 the name would otherwise fit into 150 pixels.
    const numlet_name_options options = With([](numlet_name_options& o) { o.always_hide_middle = 1; });
    const numlet_measurer none{nullptr, nullptr, nullptr};
    int pitch = 10;
    const numlet_measurer nullContext = numlet_fixed_pitch_measurer(nullptr);
    NameHost host(FromC(options));
    char reference[64];
    BuildShortenedObjectName(&host, "System.Unit.Group.Item", nullptr, 150, reference, 63, nullptr);
    // Three ways of having no measurer: null functions, working functions with a null context, and
    // a null pointer to the struct. All must match the export called with a null measurer.
    for (const numlet_measurer* m : {&none, &nullContext, static_cast<const numlet_measurer*>(nullptr)}) {
        char out[64];
        int shortened = -1;
        EXPECT_EQ(numlet_shorten(&options, "System.Unit.Group.Item", m, 150, out, 63, &shortened), out);
        EXPECT_STREQ(out, reference);
        EXPECT_EQ(shortened, 1);
    }
    // Compares the reference with a fixed text as well, so the two interfaces cannot agree on a
    // wrong one.
    EXPECT_STREQ(reference, "System...Item");
    int width = 0;
    const numlet_measurer fixed = numlet_fixed_pitch_measurer(&pitch);
    EXPECT_EQ(fixed.measure_text(fixed.context, "System.", 7, &width), 1);
    EXPECT_EQ(width, 70);
    // The measurer reads the pitch through its context on each call, so changing the variable
    // changes the next answer from 10 to 3.
    pitch = 3;
    EXPECT_EQ(fixed.average_char_width(fixed.context, &width), 1);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(fixed.measure_text(fixed.context, nullptr, 1, &width), 0);
}

#endif

TEST(CNamesNull, NullPointersGiveNullOrNothing)
{
    const numlet_name_options options = Options();
#if !defined(_WIN32)
    // The measurer argument has a different type on each platform; the rest of the test uses it
    // under one name.
    int pitch = 10;
    const numlet_measurer fixed = numlet_fixed_pitch_measurer(&pitch);
    const numlet_measurer* m = &fixed;
#else
    const HDC m = nullptr;
#endif
    char a[8] = "a", b[8] = "b", c[8] = "c";
    // Without options the parts are left as they were.
    numlet_split(nullptr, "A.B", a, b, c);
    EXPECT_STREQ(a, "a");
    EXPECT_STREQ(b, "b");
    EXPECT_STREQ(c, "c");
    // Without a name the parts are emptied, unlike the case of missing options above.
    numlet_split(&options, nullptr, a, b, c);
    EXPECT_STREQ(b, "");
    // One missing part buffer at a time; there is no result to check, only that the calls return.
    numlet_split(&options, "A.B", nullptr, b, c);
    numlet_split(&options, "A.B", a, nullptr, c);
    numlet_split(&options, "A.B", a, b, nullptr);

    char out[16] = "x";
    int shortened = -1;
    // Missing options give null, yet the output is still ended, so a caller that ignores the
    // result reads an empty text and not the old one.
    EXPECT_EQ(numlet_shorten(nullptr, "A.B", m, 10, out, 15, &shortened), nullptr);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(numlet_shorten(&options, "A.B", m, 10, nullptr, 15, &shortened), nullptr);
    // A missing name is not treated as an error: the result is the output buffer holding the empty
    // text.
    EXPECT_EQ(numlet_shorten(&options, nullptr, m, 10, out, 15, nullptr), out);
    EXPECT_STREQ(out, "");
    char name[] = "System.Unit.Group.Item";
    // In place there is no separate output to empty, so a refused call returns null and leaves the
    // name whole.
    EXPECT_EQ(numlet_shorten_in_place(nullptr, name, m, 10, &shortened), nullptr);
    EXPECT_EQ(numlet_shorten_in_place(&options, nullptr, m, 10, &shortened), nullptr);
    EXPECT_STREQ(name, "System.Unit.Group.Item");

    // A missing object gives the empty text; only a missing output buffer gives null.
    EXPECT_EQ(numlet_extend(nullptr, 0x306, out, 15), out);
    EXPECT_STREQ(out, "");
    const numlet_object object{};
    EXPECT_EQ(numlet_extend(&object, 0x306, nullptr, 15), nullptr);
    // A value of -1 sets every flag bit, including those without a meaning, on an object whose
    // strings are all null.
    EXPECT_EQ(numlet_extend(&object, -1, out, 15), out);
}

// ---------------------------------------------------------------------------
// Extended names

TEST(CExtend, ObjectsGiveTheTextOfTheExport)
{
    // The base object has all its strings set, so the flags and switches alone decide which of
    // them appear.
    numlet_object byLevels{};
    byLevels.has_levels = 1;
    byLevels.level1_name = "Net";
    byLevels.level2_name = "Unit";
    byLevels.level3_name = "Box";
    byLevels.parent_name = "Group";
    byLevels.name = "Speed";
    byLevels.alternative_name = "Velocity";
    byLevels.suffix = "[3]";
    // The copies share the string pointers of the base and change only the fields that choose
    // between levels, owner and alternative name.
    numlet_object byOwner = byLevels;
    byOwner.has_levels = 0;
    byOwner.owner_name = "Node1";
    numlet_object ownerFirst = byOwner;
    ownerFirst.owner_first = 1;
    ownerFirst.prefer_alternative = 1;
    numlet_object empty{};
    // Very long strings and every byte value take the place of ordinary parts. The struct holds
    // only pointers, so the string behind parent_name must outlive the loops below.
    numlet_object hostile = byLevels;
    hostile.name = kLong.c_str();
    hostile.level2_name = kDots.c_str();
    const std::string every = EveryByte();
    hostile.parent_name = every.c_str();

    char expected[512];
    ObjectHost check(FromC(byLevels));
    // One text is fixed by hand, since comparing the two interfaces alone would miss an error they
    // share. The alternative name is set but not preferred, so Speed appears.
    ASSERT_STREQ(BuildExtendedObjectName(&check, 0x306, expected, 200, 0, 0), "Net.Unit.Box.Group.Speed[3]");
    for (const numlet_object& object : {byLevels, byOwner, ownerFirst, empty, hostile}) {
        // The flags run from none through single bits and mixtures to all bits set; the sizes from
        // 0 to far more than the ordinary names need make the cut fall at different places.
        for (int flags : {0, 0x306, 0x18, 0x40, 0xC0, 0x3FF, -1}) {
            for (unsigned size : {0u, 1u, 5u, 12u, 200u, 200000u}) {
                std::vector<char> c(size + 1, '\x7f'), cpp(size + 1, '\x7f');
                ObjectHost host(FromC(object));
                EXPECT_EQ(numlet_extend(&object, flags, c.data(), size), c.data());
                BuildExtendedObjectName(&host, flags, cpp.data(), size, 0, 0);
                ASSERT_EQ(c, cpp) << "flags " << flags << " size " << size;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The code page of one call

// Names whose parts or widths differ between the pages: UTF-8 sequences
// with bytes that are lead bytes of 932 (D0 96 '.' is one pair and a '.'
// there), 932 pairs, and a byte sequence cut short.
const std::vector<std::string> kPageNames = {
    "W\xc3\xa4rme.\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1\xe2\x80\xa6\xd0\x94\xd0\xb0\xd0\xbd"
    "\xd0\xbd\xd1\x8b\xd0\xb5",
    "\xd0\x96.\xd0\x96\xd0\x96.\xd0\x96", "\x82\xa0.\x82\xa0\x82\xa0\x82\xa0.x",
    "Sys.\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe6\x97\xa5\xe6\x9c\xac.Item", "a.\xe2\x80", "A.B"};

// What the C functions give for one name, one option set and one object.
struct NameTexts {
    // On Windows the two shortened texts stay empty on both sides, so the comparison still holds
    // there.
    std::string prefix, middle, suffix, shortened, inPlace, extended;
    bool operator==(const NameTexts& o) const
    {
        return prefix == o.prefix && middle == o.middle && suffix == o.suffix &&
               shortened == o.shortened && inPlace == o.inPlace && extended == o.extended;
    }
};

std::ostream& operator<<(std::ostream& os, const NameTexts& t)
{
    return os << "[" << t.prefix << "|" << t.middle << "|" << t.suffix << "] shortened \""
              << t.shortened << "\" in place \"" << t.inPlace << "\" extended \"" << t.extended
              << "\"";
}

// The object points into the given name and does not copy it, so the name must live as long as the
// object is used.
numlet_object PageObject(const std::string& name, int codePage)
{
    numlet_object object{};
    object.has_levels = 1;
    object.level1_name = name.c_str();
    object.parent_name = "\xd0\x96";
    object.name = name.c_str();
    object.code_page = codePage;
    return object;
}

// The C functions with `codePage` in their structs; the fixed-pitch
// measurer at 10 pixels, fitting 60 pixels.
NameTexts ViaCPage(const std::string& name, numlet_name_options options, int codePage)
{
    // The options came in by value, so naming the page here does not alter the caller's set.
    options.code_page = codePage;
    NameTexts t;
    std::vector<char> parts[3];
    for (auto& part : parts) part.assign(name.size() + 1, '\x7f');
    numlet_split(&options, name.c_str(), parts[0].data(), parts[1].data(), parts[2].data());
    t.prefix = parts[0].data();
    t.middle = parts[1].data();
    t.suffix = parts[2].data();
#if !defined(_WIN32)
    int pitch = 10;
    const numlet_measurer measurer = numlet_fixed_pitch_measurer(&pitch);
    // The call is told one byte less than the buffer has, the last being for the terminator.
    std::vector<char> out(name.size() + 4, '\x7f');
    // A null result is recorded as a prefix to the text, which keeps it apart from a valid result
    // that is empty.
    if (numlet_shorten(&options, name.c_str(), &measurer, 60, out.data(),
                       static_cast<unsigned>(name.size() + 3), nullptr) != nullptr)
        t.shortened = out.data();
    else
        t.shortened = "null " + std::string(out.data());
    std::string inPlace = name;
    if (numlet_shorten_in_place(&options, &inPlace[0], &measurer, 60, nullptr) == nullptr)
        inPlace = "null " + inPlace;
    // Assigning through c_str() cuts the string at its new terminator; the string itself still has
    // its old size after the shortening.
    t.inPlace = inPlace.c_str();
#endif
    const numlet_object object = PageObject(name, codePage);
    // The limit of 40 is less than the 64 bytes that the first of the page names takes as level
    // and as name together, so there the page also bears on where a text may be cut.
    char extended[200];
    if (numlet_extend(&object, NUMLET_XN_LEVEL1 | NUMLET_XN_LEVELS_PARENT, extended, 40) ==
        nullptr)
        t.extended = "null " + std::string(extended);
    else
        t.extended = extended;
    return t;
}

// The C++ exports under the selected page.
NameTexts ViaCppSelected(const std::string& name, const numlet_name_options& options)
{
    // The exports take no page of their own, so the result depends on the selection at the time of
    // the call, and the caller has to select the wanted page first.
    NameHost host(FromC(options));
    NameTexts t;
    std::vector<char> parts[3];
    for (auto& part : parts) part.assign(name.size() + 1, '\x7f');
    SplitObjectName(&host, name.c_str(), parts[0].data(), parts[1].data(), parts[2].data());
    t.prefix = parts[0].data();
    t.middle = parts[1].data();
    t.suffix = parts[2].data();
#if !defined(_WIN32)
    FixedPitchMeasurer measurer(10);
    std::vector<char> out(name.size() + 4, '\x7f');
    BuildShortenedObjectName(&host, name.c_str(), &measurer, 60, out.data(),
                             static_cast<unsigned>(name.size() + 3), nullptr);
    t.shortened = out.data();
    std::string inPlace = name;
    BuildShortenedObjectName(&host, &inPlace[0], &measurer, 60, nullptr);
    t.inPlace = inPlace.c_str();
#endif
    numlet_object object = PageObject(name, 0);
    ObjectHost objectHost(FromC(object));
    char extended[200];
    BuildExtendedObjectName(&objectHost, XN_LEVEL1 | XN_LEVELS_PARENT, extended, 40, 0, 0);
    t.extended = extended;
    return t;
}

// The text page is the expectation. It equals the call page, except that a call page of 0 stands
// for the selected one, and 1252 is compared with selection 0.
struct PageCase {
    int callPage;    // the structs' code_page
    int processPage; // selected meanwhile
    int textPage;    // the page the texts are in
};

std::ostream& operator<<(std::ostream& os, const PageCase& c)
{
    return os << "call page " << c.callPage << ", selected " << c.processPage << ", texts in "
              << c.textPage;
}

class CCallPage : public testing::TestWithParam<PageCase> {
protected:
    // The test leaves its last selected page behind, so the selection goes back to 0 here.
    void TearDown() override { SetMultibyteCodePage(0); }
};

// A call that names its page gives the texts of that page whatever the
// selection, and leaves the selection alone; 0 takes the selection.
TEST_P(CCallPage, TextsAreThoseOfTheCallsPage)
{
    const PageCase c = GetParam();
    // Counts the names whose texts differ between the selected page and the expected one.
    int differing = 0;
    for (const numlet_name_options& options : kOptionSets) {
        for (const std::string& name : kPageNames) {
            // The order matters: the C texts are taken under the process page, and only then is
            // the text page selected for the reference. Taken after that, they would match even if
            // the named page were ignored.
            ASSERT_EQ(SetMultibyteCodePage(c.processPage), 0);
            const NameTexts viaC = ViaCPage(name, options, c.callPage);
            // The call may use its page only for itself; the selection must read as before.
            ASSERT_EQ(GetMultibyteCodePage(), c.processPage);
            const NameTexts underProcess = ViaCppSelected(name, options);
            ASSERT_EQ(SetMultibyteCodePage(c.textPage), 0);
            const NameTexts expected = ViaCppSelected(name, options);
            ASSERT_EQ(viaC, expected) << name;
            if (!(expected == underProcess)) ++differing;
        }
    }
    // The names tell the pages apart, so a call that took the selection
    // instead would fail above.
    if (c.textPage != c.processPage) {
        // With a call page of 0 the two pages are the same and no difference can be expected, so
        // this is checked only when they differ.
        EXPECT_GT(differing, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, CCallPage, testing::Values(
    PageCase{0, 932, 932}, PageCase{0, 65001, 65001}, PageCase{932, 0, 932},
    PageCase{932, 65001, 932}, PageCase{65001, 0, 65001}, PageCase{65001, 932, 65001},
    PageCase{1252, 932, 0}, PageCase{1252, 65001, 0}, PageCase{936, 65001, 936}),
    [](const testing::TestParamInfo<PageCase>& info) {
        // The pair of call page and selected page is different in each case, which makes the names
        // unique, as GoogleTest demands.
        return "call" + std::to_string(info.param.callPage) + "_process" +
               std::to_string(info.param.processPage);
    });

// An unknown page: every function writes the empty text (null where it
// returns a pointer), and the in-place shortening leaves the name.
TEST(CCallPageUnknown, GivesTheEmptyTextOrNull)
{
    // Besides numbers that can be no code page, the list has 437, 1253 and 65000, which are real
    // pages but not accepted here.
    for (int page : {1, -1, 437, 1253, 65000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(page);
        // The three split parts are left empty in the expectation, so a refused split must still
        // end each part buffer.
        NameTexts expected;
#if !defined(_WIN32)
        expected.shortened = "null ";
        // The prefix records the null result, and the name behind it shows that nothing was
        // overwritten.
        expected.inPlace = "null System.Unit.Group.Item";
#endif
        expected.extended = "null ";
        EXPECT_EQ(ViaCPage("System.Unit.Group.Item", Options(), page), expected);
        // A refused page must not end up as the selection.
        EXPECT_EQ(GetMultibyteCodePage(), 0);
    }
}

// Another thread selecting pages meanwhile does not change a call that
// names its page.
TEST(CCallPageThreads, ASelectionMeanwhileDoesNotChangeTheTexts)
{
    // Skips the test where the platform cannot run threads.
    NUMLET_SKIP_IF_NO_THREADS();
    const numlet_name_options options = With([](numlet_name_options& o) { o.by_segments = 1; });
    std::vector<NameTexts> expected;
    // The expected texts are made before the other thread starts, while nothing changes the
    // selection.
    for (const std::string& name : kPageNames) expected.push_back(ViaCPage(name, options, 65001));
    std::atomic<bool> stop{false};
    std::atomic<long> selections{0};
    // Keeps switching through four pages until told to stop, and counts the switches for the loop
    // below.
    std::thread selecting([&] {
        const int pages[] = {0, 932, 936, 65001};
        for (long i = 0; !stop.load(); ++i) {
            SetMultibyteCodePage(pages[i % 4]);
            selections.fetch_add(1);
        }
    });
    // Differences are counted and checked after the join. Leaving the test by a failed ASSERT
    // would destroy a running std::thread, which ends the program.
    int mismatches = 0;
    // Goes on until there have been 3000 rounds and also 1000 selections, so a thread that starts
    // late cannot make the test pass without any overlap.
    for (int round = 0; round < 3000 || selections.load() < 1000; ++round) {
        for (std::size_t i = 0; i < kPageNames.size(); ++i)
            if (!(ViaCPage(kPageNames[i], options, 65001) == expected[i])) ++mismatches;
    }
    // The flag has to be set before the join, since the thread ends only when it sees it.
    stop.store(true);
    selecting.join();
    // The thread stopped at an arbitrary page; the selection is restored once nothing else can
    // change it.
    SetMultibyteCodePage(0);
    EXPECT_EQ(mismatches, 0);
    EXPECT_GE(selections.load(), 1000);
}

// ---------------------------------------------------------------------------

TEST(CCodePage, SelectsAsTheExport)
{
    for (int page : {932, 0, 936, 949, 950, 1, -1, 1252, 65001, INT_MIN}) {
        // The export is tried first for its result, then the earlier page is selected again, so
        // the C function starts from the same state. This matters for refused pages, where the
        // selection afterwards depends on the one before.
        const int before = GetMultibyteCodePage();
        const int expected = SetMultibyteCodePage(page);
        SetMultibyteCodePage(before);
        EXPECT_EQ(numlet_set_code_page(page), expected) << page;
        // Both getters must show the same page, which means that the C functions and the exports
        // share one selection.
        EXPECT_EQ(numlet_get_code_page(), GetMultibyteCodePage());
    }
    numlet_set_code_page(0);
}

TEST(CVersion, IsTheVersionHeaderText)
{
    // The library's text is compared with the macro this test was compiled with, so a library
    // built with a different version header fails here.
    EXPECT_STREQ(numlet_version(), NUMLET_VERSION_STRING);
}

} // namespace
