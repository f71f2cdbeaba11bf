// The buffer exports over random settings, one line per case, for
// scripts/differential: FormatDiff SEED FIRST COUNT.
//
// Each case comes from SEED and its index alone: a value (any bit pattern, a
// decimal tie n / 10^p or its neighbours, a whole number, a value near a
// range limit, or a special one), a representation, precision and digits
// from the interesting sets and extremes, any flags, a buffer size, and one of
// the two exports. The line holds the settings, the result and the text
// (long texts by length, head and hash), and whether a byte past the buffer
// or past the text's terminator changed.
#include "Numlet.h"

#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Random {
    std::uint64_t state;
    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool OneIn(int n) { return Below(n) == 0; }
};

double FromBits(std::uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

double Ulps(double x, int steps)
{
    for (; steps > 0; --steps) x = std::nextafter(x, HUGE_VAL);
    for (; steps < 0; ++steps) x = std::nextafter(x, -HUGE_VAL);
    return x;
}

// Limits of the forms' ranges and other values with a history.
const double kEdges[] = {0.0,    0.005,  0.015,   0.025,    0.125,  0.5,    1.0,     1.005,
                         2.675,  9.5,    9.995,   99.5,     999.5,  1e-5,   1e-4,    1e-3,
                         0.1,    1e5,    1e9,     1e10,     1e15,   1e16,   1e17,    1e21,
                         1e22,   1e23,   1e300,   1e305,    1e308,  1.7976931348623157e308,
                         2.2250738585072014e-308, 4.9406564584124654e-324, 9999999999.995,
                         999999999999999.5,       4294967295.0, 2147483648.0,   9007199254740992.0};

const std::uint64_t kPowers[16] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull,
                                   1000000ull, 10000000ull, 100000000ull, 1000000000ull,
                                   10000000000ull, 100000000000ull, 1000000000000ull,
                                   10000000000000ull, 100000000000000ull, 1000000000000000ull};

double Value(Random& r)
{
    const int kind = r.Below(16);
    const double sign = r.OneIn(2) ? -1.0 : 1.0;
    switch (kind) {
    case 0:
    case 1:
    case 2: // any bit pattern
        return FromBits(r.Next());
    case 3:
    case 4:
    case 5: { // a decimal tie n / 10^p, or one ulp either side
        const int p = r.Between(0, 21);
        const std::uint64_t n = (r.Next() % kPowers[r.Between(0, 15)]) * 10 + 5;
        return sign * Ulps(static_cast<double>(n) / std::pow(10.0, p + 1), r.Between(-1, 1));
    }
    case 6: { // a short decimal tie: k + 0.5 units at 0-9 places
        const int p = r.Between(0, 9);
        const double n = static_cast<double>(r.Next() % 100000000) + 0.5;
        return sign * Ulps(n / std::pow(10.0, p), r.Between(-1, 1));
    }
    case 7:
    case 8: { // a whole number
        const int bits = r.Between(1, 64);
        const std::uint64_t n = r.Next() >> (64 - bits);
        return sign * static_cast<double>(n);
    }
    case 9:
    case 10: // near a range limit or a power of ten
    {
        if (r.OneIn(2)) {
            const double edge = kEdges[r.Below(sizeof kEdges / sizeof kEdges[0])];
            return sign * Ulps(edge, r.Between(-2, 2));
        }
        return sign * Ulps(std::pow(10.0, r.Between(-325, 309)), r.Between(-2, 2));
    }
    case 11:
    case 12: { // log-uniform over the whole range
        return sign * std::pow(10.0, (static_cast<double>(r.Next() >> 11) / 9007199254740992.0) * 630 - 320);
    }
    case 13: { // the everyday range, a few decimals
        const double x = static_cast<double>(r.Next() % 100000000000ull) / std::pow(10.0, r.Between(0, 12));
        return sign * x;
    }
    case 14: { // special values
        const double specials[] = {0.0, HUGE_VAL, NAN, FromBits(0x7FF0000000000001ull),
                                   FromBits(0x0000000000000001ull), FromBits(0x000FFFFFFFFFFFFFull)};
        return sign * specials[r.Below(6)];
    }
    default: { // subnormals and the smallest normals
        return sign * FromBits(r.Next() % 0x0020000000000000ull);
    }
    }
}

int Precision(Random& r)
{
    switch (r.Below(12)) {
    case 0: return r.Between(-3, 24);
    case 1: return r.Between(-3, 24);
    case 2: return r.Between(-3, 24);
    case 3: return r.Between(0, 9);
    case 4: return r.Between(0, 9);
    case 5: {
        const int picks[] = {30, 74, 200, 299, INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1};
        return picks[r.Below(8)];
    }
    case 6: return r.Between(340, 352);
    case 7: return r.Between(-30, 40);
    case 8: return static_cast<int>(static_cast<std::uint32_t>(r.Next()));
    default: return r.Between(0, 6);
    }
}

int Digits(Random& r)
{
    switch (r.Below(8)) {
    case 0: {
        const int picks[] = {INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1, 340, 350, 400, -400};
        return picks[r.Below(8)];
    }
    case 1: return static_cast<int>(static_cast<std::uint32_t>(r.Next()));
    default: return r.Between(-5, 30);
    }
}

int Representation(Random& r)
{
    if (r.OneIn(20)) {
        const int picks[] = {-1, 4, 5, INT_MIN, INT_MAX};
        return picks[r.Below(5)];
    }
    return r.Below(4);
}

unsigned long Flags(Random& r)
{
    unsigned long flags = static_cast<unsigned long>(r.Below(64));
    if (r.OneIn(8)) flags |= static_cast<unsigned long>(r.Next() & 0xFFFFFFFFu);
    return flags;
}

int Size(Random& r)
{
    // Now and then a size the exports refuse.
    const int picks[] = {352, 353, 400, 4096, 351, 0, -1, INT_MIN};
    const int i = r.Below(64);
    if (i < 48) return picks[i % 4];
    if (i < 52) return picks[4 + i % 4];
    return r.Between(352, 5000);
}

// The settings as a host's object.
class Options : public INumericValueFormatOptions {
public:
    Options(int representation, int precision, int digits, unsigned long flags)
        : representation_(representation), precision_(precision), digits_(digits), flags_(flags)
    {
    }
    int GetRepresentation() override { return representation_; }
    int GetPrecision() override { return precision_; }
    int GetDigits() override { return digits_; }
    bool ShowTrailingZeros() override { return (flags_ & FMT_TRIM_ZEROS) == 0; }
    bool AlwaysExponent() override { return (flags_ & FMT_ALWAYS_EXPONENT) != 0; }
    bool UseEngineering() override { return (flags_ & FMT_ENGINEERING) != 0; }
    bool UseSignificantDigits() override { return (flags_ & FMT_SIGNIFICANT) != 0; }
    bool UseFieldWidth() override { return (flags_ & FMT_FIELD_WIDTH) != 0; }
    bool UseWholeNumber() override { return (flags_ & FMT_WHOLE_NUMBER) != 0; }

private:
    int representation_;
    int precision_;
    int digits_;
    unsigned long flags_;
};

constexpr std::size_t kGuard = 64;
constexpr unsigned char kFill = 0xA5;

std::uint64_t Hash(const char* s, std::size_t n)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(s[i])) * 0x100000001b3ull;
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SEED FIRST COUNT\n", argv[0]);
        return 2;
    }
    const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
    const std::uint64_t first = std::strtoull(argv[2], nullptr, 10);
    const std::uint64_t count = std::strtoull(argv[3], nullptr, 10);
    std::vector<char> block(5000 + 2 * kGuard);
    for (std::uint64_t i = first; i < first + count; ++i) {
        Random r{seed * 0x2545F4914F6CDD1Dull ^ (i * 0x9E3779B97F4A7C15ull)};
        r.Next();
        const double value = Value(r);
        const int representation = Representation(r);
        const int precision = Precision(r);
        const int digits = Digits(r);
        const unsigned long flags = Flags(r);
        const int size = Size(r);
        const bool throughOptions = r.OneIn(3);
        const bool noDecimals = r.OneIn(2);

        std::memset(block.data(), kFill, block.size());
        char* const buffer = block.data() + kGuard;
        unsigned result;
        if (throughOptions) {
            Options options(representation, precision, digits, flags);
            result = fNumletNewIntoBuffer(&options, value, buffer, size, noDecimals);
        } else {
            result = fNumletIntoBuffer(value, static_cast<eRepresentation>(representation), precision,
                                       digits, flags, buffer, size);
        }
        // Bytes outside the buffer must keep the fill.
        const std::size_t extent = size > 0 ? static_cast<std::size_t>(size) : 0;
        bool outside = false;
        for (std::size_t k = 0; k < kGuard; ++k) {
            if (static_cast<unsigned char>(block[k]) != kFill) outside = true;
        }
        for (std::size_t k = kGuard + extent; k < block.size(); ++k) {
            if (static_cast<unsigned char>(block[k]) != kFill) outside = true;
        }
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        std::printf("%" PRIu64 " %016" PRIx64 " %s r%d p%d d%d f%lx s%d%s -> %u%s", i, bits,
                    throughOptions ? "options" : "flags", representation, precision, digits, flags,
                    size, throughOptions ? (noDecimals ? " nodec" : " dec") : "", result,
                    outside ? " WROTE-OUTSIDE" : "");
        if (result != NUMLET_BUFFER_ERROR && size > 0) {
            const std::size_t length = strnlen(buffer, extent);
            if (length != result) std::printf(" length=%zu", length);
            if (length <= 80) {
                std::printf(" \"%.*s\"\n", static_cast<int>(length), buffer);
            } else {
                std::printf(" \"%.40s...\" %016" PRIx64 "\n", buffer, Hash(buffer, length));
            }
        } else {
            std::printf("\n");
        }
    }
    return 0;
}
