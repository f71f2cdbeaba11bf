// Fixed-width decimal digits of an integer, and the half-up cut of a
// 17-digit integer to fewer significant digits.
//   WriteDigits(out, 42, 5)                  writes "00042"
//   CutHalfUp(12345678901234567, 3)          {123, no carry}
//   CutHalfUp(99999999999999995, 16)         {1000000000000000, carry}
#ifndef NUMLET_NUMERIC_DIGITWRITER_H
#define NUMLET_NUMERIC_DIGITWRITER_H

#include "numeric/WideMultiply.h"

#include <cstdint>
#include <cstring>

namespace numlet::numeric {

// Significant digits the 17-digit engine delivers (Decimal17.h); every digit
// past them is "0".
inline constexpr int kSignificantDigits = 17;

// "00" to "99", two characters each.
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline constexpr std::uint64_t kPowersOfTen64[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull,
    100000000000000ull, 1000000000000000ull, 10000000000000000ull, 100000000000000000ull,
    1000000000000000000ull, 10000000000000000000ull};

// The eight digits of `value` (< 10^8, leading zeros included) as the
// bytes of one word, first digit in the lowest byte, each 0 to 9, by lane
// arithmetic: the word holds two 4-digit halves (32-bit lanes), split into
// 2-digit quarters (16-bit lanes) and those into digits (bytes).
//   y * 10486 >> 20 == y / 100 for y < 10^4 (the error y * 2.3e-7 stays
//   below 0.01), and y * 103 >> 10 == y / 10 for y < 100 (error below
//   0.06); no lane's product reaches into the next lane.
inline std::uint64_t EightDigitLanes(std::uint32_t value)
{
    const std::uint64_t x = value;
    const std::uint64_t high = value / 10000u; // a 32-bit division: fewer steps
    std::uint64_t y = high | ((x - high * 10000) << 32);
    const std::uint64_t hundreds = ((y * 10486) >> 20) & 0x0000007F0000007Full;
    y = hundreds | ((y - hundreds * 100) << 16);
    const std::uint64_t tens = ((y * 103) >> 10) & 0x000F000F000F000Full;
    return tens | ((y - tens * 10) << 8);
}

inline constexpr std::uint64_t kAsciiZeros = 0x3030303030303030ull;

// The characters of the four digits of `value` (< 10^4, leading zeros
// included) as the bytes of one word, first digit in the lowest byte: two
// pairs of the table.
inline std::uint32_t FourDigitText(std::uint32_t value)
{
    const std::uint32_t high = value / 100u;
    const char* const a = kDigitPairs + 2 * high;
    const char* const b = kDigitPairs + 2 * (value - high * 100u);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::uint16_t first;
    std::uint16_t second;
    std::memcpy(&first, a, 2);
    std::memcpy(&second, b, 2);
    return first | static_cast<std::uint32_t>(second) << 16;
#else
    return static_cast<std::uint32_t>(static_cast<unsigned char>(a[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(a[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[1])) << 24;
#endif
}

// Stores the eight bytes of `word`, lowest first.
inline void StoreBytes(char* out, std::uint64_t word)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(out, &word, 8);
#else
    for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(word >> (8 * i));
#endif
}

// Zero digits in front of the first non-zero one of EightDigitLanes' word
// (not 0), as a count of bits.
inline int LeadingZeroDigitBits(std::uint64_t lanes)
{
#if defined(__GNUC__)
    return __builtin_ctzll(lanes) & ~7;
#else
    int bits = 0;
    while (((lanes >> bits) & 0xFF) == 0) bits += 8;
    return bits;
#endif
}

// Zero bytes at the top of a non-zero word.
inline int LeadingZeroBytes(std::uint64_t word)
{
#if defined(__GNUC__)
    return __builtin_clzll(word) >> 3;
#else
    int bytes = 0;
    while ((word >> (56 - 8 * bytes)) == 0) ++bytes;
    return bytes;
#endif
}

// The digits of `value` (< 10^8) without leading zeros ("0" for zero) at
// `out`, which needs eight bytes whatever the count; returns the count.
inline int WriteUpToEightDigits(char* out, std::uint32_t value)
{
    const std::uint64_t lanes = EightDigitLanes(value);
    const int lead = lanes == 0 ? 56 : LeadingZeroDigitBits(lanes);
    StoreBytes(out, (lanes + kAsciiZeros) >> lead);
    return 8 - lead / 8;
}

namespace detail {

inline void WritePair(char* out, std::uint32_t pair) { std::memcpy(out, kDigitPairs + 2 * pair, 2); }

// Eight digits of value (< 10^8) without divisions: y starts as v / 10^6 in
// 32.32 fixed point, rounded up by less than 10^-6 (the constant is
// ceil(2^48 / 10^6)), so each step's integer part is the next pair and a
// fraction j / 10^6 never falls below a pair boundary (a test checks every
// value below 10^8). Fewer instructions than the lanes, which serve where
// the leading zeros are to be cut off.
inline void WriteEight(char* out, std::uint32_t value)
{
    std::uint64_t y = (static_cast<std::uint64_t>(value) * 281474977u >> 16) + 1;
    WritePair(out, static_cast<std::uint32_t>(y >> 32));
    y = (y & 0xffffffffu) * 100;
    WritePair(out + 2, static_cast<std::uint32_t>(y >> 32));
    y = (y & 0xffffffffu) * 100;
    WritePair(out + 4, static_cast<std::uint32_t>(y >> 32));
    y = (y & 0xffffffffu) * 100;
    WritePair(out + 6, static_cast<std::uint32_t>(y >> 32));
}

// The `count` (0 to 8) low digits of value, ending at `end`.
inline void WriteShort(char* end, std::uint32_t value, int count)
{
    for (; count >= 2; count -= 2) {
        end -= 2;
        WritePair(end, value % 100);
        value /= 100;
    }
    if (count == 1) end[-1] = static_cast<char>('0' + value % 10);
}

} // namespace detail

// Writes exactly `count` (0 to 20) digits of `value` at `out`, with leading
// zeros; a value of 10^count or more gives its low `count` digits. No
// terminator. Returns out + count.
inline char* WriteDigits(char* out, std::uint64_t value, int count)
{
    if (count <= 0) return out;
    if (count > 20) count = 20;
    char* const last = out + count;
    char* end = last;
    while (count > 8) {
        const std::uint64_t rest = value / 100000000u;
        end -= 8;
        detail::WriteEight(end, static_cast<std::uint32_t>(value - rest * 100000000u));
        value = rest;
        count -= 8;
    }
    if (count == 8) {
        detail::WriteEight(out, static_cast<std::uint32_t>(value % 100000000u));
    } else {
        detail::WriteShort(end, static_cast<std::uint32_t>(value % kPowersOfTen64[count]), count);
    }
    return last;
}

// Exactly eight digits of `value` (< 10^8), with leading zeros.
inline void WriteEightDigits(char* out, std::uint32_t value) { detail::WriteEight(out, value); }

// Exactly nine digits of `value` (< 10^9), with leading zeros.
inline void WriteNineDigits(char* out, std::uint32_t value)
{
    const std::uint32_t first = value / 100000000u;
    out[0] = static_cast<char>('0' + first);
    detail::WriteEight(out + 1, value - first * 100000000u);
}

// The number of decimal digits of `value` (1 for zero).
inline int DigitCount(std::uint64_t value)
{
    int count = 1;
    while (count < 20 && value >= kPowersOfTen64[count]) ++count;
    return count;
}

// A 17-digit integer cut to `keep` significant digits.
struct CutDigits {
    // The kept digits: an integer below 10^keep (10^(keep-1) after a
    // carry, i.e. "1" and zeros; 0 when keep <= 0).
    std::uint64_t digits;
    // The rounding carried into a new leading digit: decpt rises by one. A
    // conversion that counts decimal places then has one digit more: "1"
    // followed by `keep` zeros.
    bool carry;
};

namespace detail {

// n / d for n below 2^57 (every 17-digit integer) by one wide
// multiplication: with s = floor(log2 d) and d not a power of two,
// m = ceil(2^(64 + s) / d) is below 2^64, and m * d = 2^(64 + s) + e with
// 0 <= e < d < 2^(s + 1). For n = q * d + r (0 <= r < d),
// n * m / 2^(64 + s) = q + (r + n * e / 2^(64 + s)) / d, and
// n * e < 2^57 * 2^(s + 1) <= 2^(64 + s), so the fraction stays below 1 and
// the product's high word shifted right by s is q.
struct Reciprocal {
    std::uint64_t multiplier;
    int shift;
};

constexpr Reciprocal ReciprocalOf(std::uint64_t d)
{
    int s = 0;
    while ((d >> (s + 1)) != 0) ++s;
    // Long division of 2^(64 + s), a one and 64 + s zeros, bit by bit; the
    // remainder stays below d < 2^57.
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 1;
    for (int bit = 0; bit < 64 + s; ++bit) {
        remainder *= 2;
        quotient *= 2;
        if (remainder >= d) {
            remainder -= d;
            ++quotient;
        }
    }
    return {quotient + (remainder != 0 ? 1 : 0), s};
}

// Index k: 10^k, for k from 1 to kSignificantDigits.
inline constexpr Reciprocal kTenPowerReciprocals[kSignificantDigits + 1] = {
    {0, 0},
    ReciprocalOf(kPowersOfTen64[1]),  ReciprocalOf(kPowersOfTen64[2]),
    ReciprocalOf(kPowersOfTen64[3]),  ReciprocalOf(kPowersOfTen64[4]),
    ReciprocalOf(kPowersOfTen64[5]),  ReciprocalOf(kPowersOfTen64[6]),
    ReciprocalOf(kPowersOfTen64[7]),  ReciprocalOf(kPowersOfTen64[8]),
    ReciprocalOf(kPowersOfTen64[9]),  ReciprocalOf(kPowersOfTen64[10]),
    ReciprocalOf(kPowersOfTen64[11]), ReciprocalOf(kPowersOfTen64[12]),
    ReciprocalOf(kPowersOfTen64[13]), ReciprocalOf(kPowersOfTen64[14]),
    ReciprocalOf(kPowersOfTen64[15]), ReciprocalOf(kPowersOfTen64[16]),
    ReciprocalOf(kPowersOfTen64[17])};

static_assert(ReciprocalOf(10).multiplier == 0xCCCCCCCCCCCCCCCDull && ReciprocalOf(10).shift == 3,
              "the reciprocal of 10 as compilers take it");

} // namespace detail

// n / 10^k for n below 2^57 and 1 <= k <= kSignificantDigits. Without a
// 128-bit product (the 32-bit build) the run-time's division is the smaller
// code.
inline std::uint64_t DivideByPowerOfTen(std::uint64_t n, int k)
{
#if defined(__SIZEOF_INT128__)
    const detail::Reciprocal& r = detail::kTenPowerReciprocals[k];
    return MultiplyWide(n, r.multiplier).high >> r.shift;
#else
    return n / kPowersOfTen64[k];
#endif
}

// Cuts n17 (10^16 <= n17 < 10^17) to `keep` digits, rounding half up on the
// first digit dropped. keep >= 17 keeps all 17 (the caller writes zeros for
// the rest); keep 0 rounds the whole number to 0 or a carry; keep < 0 drops
// it without rounding (the first digit dropped is a leading zero).
inline CutDigits CutHalfUp(std::uint64_t n17, int keep)
{
    if (keep >= kSignificantDigits) return {n17, false};
    if (keep < 0) return {0, false};
    const int dropped = kSignificantDigits - keep;
    const std::uint64_t unit = kPowersOfTen64[dropped];
    std::uint64_t kept = DivideByPowerOfTen(n17, dropped);
    if (n17 - kept * unit >= unit / 2) ++kept;
    // "1" and zeros: kept / 10 (0 when nothing is kept).
    if (kept == kPowersOfTen64[keep]) return {kept / 10, true};
    return {kept, false};
}

} // namespace numlet::numeric

#endif
