#include "numeric/Decimal17.h"

#include "numeric/WideMultiply.h"

#include <charconv>
#include <cstring>

namespace numlet::numeric {
namespace {

// Method. Write the magnitude as v = m * 2^(e - 63) with m's top bit set, so
// that 2^e <= v < 2^(e + 1), and let k = floor(e * log10 2). Then
// 10^k <= v < 2 * 10^(k + 1), and x = v * 10^(16 - k) lies in
// [10^16, 2 * 10^17): its integer part is the 17 digits (decpt k + 1), or,
// from 10^17 on, 18 digits that are divided by 10 (decpt k + 2).
//
// 10^q (q = 16 - k) comes from the table as P * 2^(f - 127), f =
// floor(log2 10^q), P the 128-bit significand rounded up. The product
// m * P (192 bits, at least 2^190) is x in fixed point with s + 128
// fraction bits, where s = 62 - e - f lies between 6 and 9 over the whole
// range. The engine keeps its top 128 bits: the integer part (top >> s) and
// the top 64 bits of the fraction, F.
//
// Error bound, in units of x: the table's rounding adds less than
// x * 2^-127 < 2^-69 (x < 2^58); the dropped low 64 bits of the product
// take away less than 2^-(s + 64) <= 2^-70; the fraction's s bits below F
// take away less than 2^-64. So the true x lies in
// (X - 2^-69, X + 2^-64 + 2^-70) for the computed X, and F (in units of
// 2^-64) decides the rounding whenever it is more than two units from the
// boundary: 2^63 in the 17-digit case; in the 18-digit case a last integer
// digit of 5 with F near 0, or of 4 with F near 2^64. A computed integer
// part one below the true one (x next to an integer) comes with F next to
// 2^64 and so still rounds to the right n.
//
// For 0 <= q <= 55 the table entry is exact (5^q < 2^128); when the dropped
// bits are zero as well, the product is x itself and an exact tie is decided
// here, to even. Every exact tie is of that kind: a tie needs a value with
// exactly 18 significant digits, m' * 2^-j with m' odd and m' * 5^j below
// 10^18, so 2 <= j <= 25 and q is j or j - 1. What is left for the exact path
// are the values within two units of the boundary, a share of about 2^-61.
constexpr int kMinExponent = -291;
constexpr int kMaxExponent = 340;
constexpr int kMaxExactExponent = 55;

struct Power {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr Power kPowers[kMaxExponent - kMinExponent + 1] = {
#include "numeric/Decimal17Table.inc"
};

constexpr std::uint64_t kLow = 10000000000000000ull;   // 10^16
constexpr std::uint64_t kHigh = 100000000000000000ull; // 10^17
constexpr std::uint64_t kHalf = 1ull << 63;
constexpr std::uint64_t kMargin = 2;

int LeadingZeros(std::uint64_t x) // x != 0
{
#if defined(__GNUC__)
    return __builtin_clzll(x);
#else
    int n = 0;
    while (!(x & kHalf)) {
        x <<= 1;
        ++n;
    }
    return n;
#endif
}

// floor(e * log10 2) for |e| <= 1074 and floor(q * log2 10) for
// -291 <= q <= 340; the table script checks both over those ranges.
int FloorLog10Pow2(int e) { return (e * 315653) >> 20; }
int FloorLog2Pow10(int q) { return (q * 1741647) >> 19; }

} // namespace

bool FastDecimal17(double value, Decimal17* out)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits &= ~kHalf;
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    if (bits == 0 || biased == 0x7ff) {
        *out = {0, 0};
        return true;
    }
    std::uint64_t m;
    int e;
    if (biased != 0) {
        m = (fraction | (1ull << 52)) << 11;
        e = biased - 1023;
    } else {
        const int zeros = LeadingZeros(fraction);
        m = fraction << zeros;
        e = -1011 - zeros; // 63 - zeros - 1074
    }
    const int k = FloorLog10Pow2(e);
    const int q = 16 - k;
    const Power& power = kPowers[q - kMinExponent];
    const int s = 62 - e - FloorLog2Pow10(q);

    const Wide128 upper = MultiplyWide(m, power.high);
    const Wide128 lower = MultiplyWide(m, power.low);
    const std::uint64_t middle = upper.low + lower.high;
    const std::uint64_t top = upper.high + (middle < upper.low ? 1 : 0);
    std::uint64_t n = top >> s;
    const std::uint64_t f = (top << (64 - s)) | (middle >> s);
    const bool exact = q >= 0 && q <= kMaxExactExponent && lower.low == 0 && (middle << (64 - s)) == 0;

    int decpt = k + 1;
    bool up;
    if (n < kHigh) {
        if (exact) {
            up = f > kHalf || (f == kHalf && (n & 1) != 0);
        } else {
            if (f - (kHalf - kMargin) <= 2 * kMargin) return false;
            up = f > kHalf;
        }
    } else {
        const std::uint64_t last = n % 10;
        n /= 10;
        ++decpt;
        if (exact) {
            up = last > 5 || (last == 5 && (f != 0 || (n & 1) != 0));
        } else {
            if ((last == 5 && f <= kMargin) || (last == 4 && f >= ~kMargin)) return false;
            up = last >= 5;
        }
    }
    n += up ? 1 : 0;
    if (n == kHigh) {
        n = kLow;
        ++decpt;
    }
    if (n < kLow) return false; // cannot happen (x >= 10^16); kept as a guard
    *out = {n, decpt};
    return true;
}

Decimal17 ExactDecimal17(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits &= ~kHalf;
    if (bits == 0 || (bits >> 52) == 0x7ff) return {0, 0};
    std::memcpy(&value, &bits, sizeof value);
    // "d.dddddddddddddddde+XX": the exact binary value rounded to 17
    // significant digits, ties to even.
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 16).ptr;
    std::uint64_t n = static_cast<std::uint64_t>(text[0] - '0');
    for (int i = 2; i < 18; ++i) n = n * 10 + static_cast<std::uint64_t>(text[i] - '0');
    int exponent = 0;
    for (const char* p = text + 20; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    return {n, (text[19] == '-' ? -exponent : exponent) + 1};
}

Decimal17 ToDecimal17(double value)
{
    Decimal17 d;
    if (FastDecimal17(value, &d)) return d;
    return ExactDecimal17(value);
}

} // namespace numlet::numeric
