#include "numeric/Decimal17.h"

#include "numeric/DigitWriter.h"
#include "numeric/PowerTable.h"
#include "numeric/WideMultiply.h"

#include <cmath>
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
constexpr int kMaxExactExponent = 55;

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

// floor(e * log10 2) for |e| <= 1074, which the table script checks.
int FloorLog10Pow2(int e) { return (e * 315653) >> 20; }

// The exact path is rare: its helpers stay out of line, for size.
#if defined(__GNUC__)
#define NUMLET_OUT_OF_LINE __attribute__((noinline, cold))
#else
#define NUMLET_OUT_OF_LINE
#endif

// Whole numbers up to 2^1536, for the exact path: v * 10^q needs at most
// 53 + 1130 bits (q <= 340), and a divisor 2^1074 or 10^292 times ten.
class Bignum {
public:
    explicit Bignum(std::uint64_t value)
    {
        limb_[0] = static_cast<std::uint32_t>(value);
        limb_[1] = static_cast<std::uint32_t>(value >> 32);
        used_ = limb_[1] != 0 ? 2 : 1;
    }

    NUMLET_OUT_OF_LINE void MultiplyBy(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < used_; ++i) {
            const std::uint64_t product = std::uint64_t{limb_[i]} * factor + carry;
            limb_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limb_[used_++] = static_cast<std::uint32_t>(carry);
        Trim();
    }

    NUMLET_OUT_OF_LINE void MultiplyByPowerOfTen(int n)
    {
        for (; n >= 9; n -= 9) MultiplyBy(1000000000u);
        static constexpr std::uint32_t kSmall[9] = {1, 10, 100, 1000, 10000, 100000,
                                                    1000000, 10000000, 100000000};
        if (n > 0) MultiplyBy(kSmall[n]);
    }

    NUMLET_OUT_OF_LINE void ShiftLeft(int bitCount)
    {
        const int whole = bitCount / 32;
        const int part = bitCount % 32;
        if (part != 0) {
            std::uint32_t carry = 0;
            for (int i = 0; i < used_; ++i) {
                const std::uint32_t next = limb_[i] >> (32 - part);
                limb_[i] = (limb_[i] << part) | carry;
                carry = next;
            }
            if (carry != 0) limb_[used_++] = carry;
        }
        if (whole != 0) {
            for (int i = used_ - 1; i >= 0; --i) limb_[i + whole] = limb_[i];
            for (int i = 0; i < whole; ++i) limb_[i] = 0;
            used_ += whole;
        }
    }

    NUMLET_OUT_OF_LINE void ShiftRightOne()
    {
        for (int i = 0; i < used_; ++i) {
            const std::uint32_t high = i + 1 < used_ ? limb_[i + 1] : 0u;
            limb_[i] = (limb_[i] >> 1) | (high << 31);
        }
        Trim();
    }

    NUMLET_OUT_OF_LINE int Compare(const Bignum& other) const
    {
        if (used_ != other.used_) return used_ < other.used_ ? -1 : 1;
        for (int i = used_ - 1; i >= 0; --i) {
            if (limb_[i] != other.limb_[i]) return limb_[i] < other.limb_[i] ? -1 : 1;
        }
        return 0;
    }

    // this += other * factor.
    NUMLET_OUT_OF_LINE void Add(const Bignum& other, std::uint64_t factor)
    {
        Bignum product = other;
        product.MultiplyBy(static_cast<std::uint32_t>(factor >> 32));
        product.ShiftLeft(32);
        Bignum low = other;
        low.MultiplyBy(static_cast<std::uint32_t>(factor));
        AddBignum(product);
        AddBignum(low);
    }

    // Divides by `divisor` for a quotient below 2^60, which it returns;
    // the remainder stays. By binary long division: slow, and rare.
    NUMLET_OUT_OF_LINE std::uint64_t DivideSmall(const Bignum& divisor)
    {
        std::uint64_t quotient = 0;
        Bignum shifted = divisor;
        shifted.ShiftLeft(59);
        for (int bit = 59; bit >= 0; --bit) {
            if (Compare(shifted) >= 0) {
                Subtract(shifted);
                quotient |= 1ull << bit;
            }
            shifted.ShiftRightOne();
        }
        return quotient;
    }

private:
    NUMLET_OUT_OF_LINE void AddBignum(const Bignum& other)
    {
        std::uint64_t carry = 0;
        const int n = used_ > other.used_ ? used_ : other.used_;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t sum = std::uint64_t{i < used_ ? limb_[i] : 0u} +
                                      (i < other.used_ ? other.limb_[i] : 0u) + carry;
            limb_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        used_ = n;
        if (carry != 0) limb_[used_++] = static_cast<std::uint32_t>(carry);
        Trim();
    }

    // No leading zero limbs, so that Compare can go by the limb count.
    void Trim()
    {
        while (used_ > 1 && limb_[used_ - 1] == 0) --used_;
    }

    // this -= other, with this >= other.
    NUMLET_OUT_OF_LINE void Subtract(const Bignum& other)
    {
        std::int64_t borrow = 0;
        for (int i = 0; i < used_; ++i) {
            std::int64_t difference = std::int64_t{limb_[i]} - (i < other.used_ ? other.limb_[i] : 0u) - borrow;
            borrow = difference < 0 ? 1 : 0;
            if (difference < 0) difference += std::int64_t{1} << 32;
            limb_[i] = static_cast<std::uint32_t>(difference);
        }
        Trim();
    }

    std::uint32_t limb_[48] = {};
    int used_;
};

// The 17 digits from the top 128 bits of m * P, `top` and `middle`, with
// s fraction bits in `top` (see Method), for x = v * 10^(16 - k). `exact`:
// the product is x itself.
inline bool Round(std::uint64_t top, std::uint64_t middle, int s, bool exact, int k,
                  Decimal17* out)
{
    std::uint64_t n = top >> s;
    const std::uint64_t f = (top << (64 - s)) | (middle >> s);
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

// The product with both words of P, where the high word's alone cannot
// decide.
NUMLET_OUT_OF_LINE bool TwoWordDecimal17(std::uint64_t m, int k, int q, int s, Decimal17* out)
{
    const Wide128 power = TablePower(q);
    const Wide128 upper = MultiplyWide(m, power.high);
    const Wide128 lower = MultiplyWide(m, power.low);
    const std::uint64_t middle = upper.low + lower.high;
    const std::uint64_t top = upper.high + (middle < upper.low ? 1 : 0);
    const bool exact = q >= 0 && q <= kMaxExactExponent && lower.low == 0 && (middle << (64 - s)) == 0;
    return Round(top, middle, s, exact, k, out);
}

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
    const int s = 62 - e - FloorLog2Pow10(q);

    // The high word's product first: the whole product where the low word
    // is zero. Elsewhere the low word's product, below 2^64, would add at
    // most 2^(64 - s) to F: only where F lies that close (and within the
    // margin) below a multiple of 2^63, a rounding boundary or a carry into
    // the integer part, does it take both words.
    const Wide128 upper = MultiplyWide(m, kPowerHighs[q - kPowerTableMin]);
    if (q >= 0 && q <= kShortPowerMax) {
        return Round(upper.high, upper.low, s, (upper.low << (64 - s)) == 0, k, out);
    }
    const std::uint64_t reach = 1ull << (64 - s);
    const std::uint64_t f = (upper.high << (64 - s)) | (upper.low >> s);
    if (((f + reach + kMargin + 1) & (kHalf - 1)) < reach + 2 * kMargin + 3) {
        return TwoWordDecimal17(m, k, q, s, out);
    }
    return Round(upper.high, upper.low, s, false, k, out);
}

NUMLET_OUT_OF_LINE Decimal17 ExactDecimal17(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits &= ~kHalf;
    const int biased = static_cast<int>(bits >> 52);
    if (bits == 0 || biased == 0x7ff) return {0, 0};
    // v = m * 2^e2 exactly, m below 2^53.
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    const std::uint64_t m = biased != 0 ? fraction | (1ull << 52) : fraction;
    const int e2 = (biased != 0 ? biased : 1) - 1075;
    // 2^e <= v < 2^(e + 1), and k = floor(e * log10 2) as in the fast path:
    // x = v * 10^(16 - k) lies in [10^16, 2 * 10^17).
    const int e = 63 - LeadingZeros(m) + e2;
    const int k = FloorLog10Pow2(e);
    const int q = 16 - k;
    // x = N / D with both sides whole numbers.
    Bignum numerator(m);
    Bignum denominator(1);
    if (e2 >= 0) {
        numerator.ShiftLeft(e2);
    } else {
        denominator.ShiftLeft(-e2);
    }
    if (q >= 0) {
        numerator.MultiplyByPowerOfTen(q);
    } else {
        denominator.MultiplyByPowerOfTen(-q);
    }
    int decpt = k + 1;
    std::uint64_t n = numerator.DivideSmall(denominator);
    if (n >= kHigh) {
        // 18 digits: the one more digit divides out exactly as a tenth of
        // the whole quotient.
        numerator.Add(denominator, n);
        denominator.MultiplyBy(10);
        n = numerator.DivideSmall(denominator);
        ++decpt;
    }
    // The remainder, now in `numerator`, against half the divisor.
    numerator.ShiftLeft(1);
    const int half = numerator.Compare(denominator);
    if (half > 0 || (half == 0 && (n & 1) != 0)) ++n;
    if (n == kHigh) {
        n = kLow;
        ++decpt;
    }
    return {n, decpt};
}

Decimal17 ToDecimal17(double value)
{
    // A whole magnitude N below 10^17 is exact: its k digits, then zeros,
    // n = N * 10^(17 - k), decpt k.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e17) {
        // Signed conversions: single instructions, and exact below 2^63.
        const std::int64_t truncated = static_cast<std::int64_t>(magnitude);
        if (static_cast<double>(truncated) == magnitude && truncated != 0) {
            const std::uint64_t whole = static_cast<std::uint64_t>(truncated);
            // floor(bits * log10 2) is the digit count or one below it.
            int k = ((64 - LeadingZeros(whole)) * 1233) >> 12;
            if (whole >= kPowersOfTen64[k]) ++k;
            return {whole * kPowersOfTen64[kSignificantDigits - k], k};
        }
    }
    Decimal17 d;
    if (FastDecimal17(value, &d)) return d;
    return ExactDecimal17(value);
}

} // namespace numlet::numeric
