#include "numeric/Digits.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace numlet::numeric {
namespace {

#if defined(__SIZEOF_INT128__)
// 17 correctly rounded digits by exact integer arithmetic, for the values
// whose scaled magnitude m * 5^k * 2^(k + e) fits 128 bits: roughly 1e-11 to
// 1e17, where most display values lie. Returns false for the others.
bool SeventeenDigitsExact(double magnitude, char* digit, int* decpt)
{
    static constexpr std::uint64_t kPow5[28] = {
        1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull,
        1953125ull, 9765625ull, 48828125ull, 244140625ull, 1220703125ull, 6103515625ull,
        30517578125ull, 152587890625ull, 762939453125ull, 3814697265625ull,
        19073486328125ull, 95367431640625ull, 476837158203125ull, 2384185791015625ull,
        11920928955078125ull, 59604644775390625ull, 298023223876953125ull,
        1490116119384765625ull, 7450580596923828125ull};
    constexpr std::uint64_t kLow = 10000000000000000ull;   // 10^16
    constexpr std::uint64_t kHigh = 100000000000000000ull; // 10^17
    using u128 = unsigned __int128;

    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false; // subnormal
    const std::uint64_t m = (bits & ((1ull << 52) - 1)) | (1ull << 52);
    const int e = biased - 1075; // magnitude = m * 2^e
    // floor(log10(2^(e + 52))): the magnitude has that many digits, or one more.
    int k = 16 - ((e + 52) * 315653 >> 20);

    for (int attempt = 0; attempt < 3; ++attempt) {
        if (k < 0 || k > 27) return false;
        const int shift = -(k + e);
        if (shift > 120 || shift < -8) return false;
        const u128 scaled = static_cast<u128>(m) * kPow5[k];
        std::uint64_t n;
        bool up = false;
        if (shift > 0) {
            n = static_cast<std::uint64_t>(scaled >> shift);
            const u128 rest = scaled & ((static_cast<u128>(1) << shift) - 1);
            const u128 half = static_cast<u128>(1) << (shift - 1);
            up = rest > half || (rest == half && (n & 1) != 0);
        } else {
            n = static_cast<std::uint64_t>(scaled << -shift);
        }
        if (n >= kHigh) {
            --k;
            continue;
        }
        if (n < kLow) {
            ++k;
            continue;
        }
        int point = 17 - k;
        if (up && ++n == kHigh) {
            n = kLow;
            ++point;
        }
        std::to_chars(digit, digit + 17, n);
        *decpt = point;
        return true;
    }
    return false;
}
#endif

// The 17 correctly rounded significant digits of a positive finite value,
// and its point position.
int SeventeenDigits(double magnitude, char* digit)
{
#if defined(__SIZEOF_INT128__)
    int decpt;
    if (SeventeenDigitsExact(magnitude, digit, &decpt)) return decpt;
#endif
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, magnitude,
                                   std::chars_format::scientific, 16).ptr;
    // buf: "d.dddddddddddddddde+XX"
    digit[0] = buf[0];
    std::memcpy(digit + 1, buf + 2, 16);
    int exponent = 0;
    for (const char* p = buf + 20; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    return (buf[19] == '-' ? -exponent : exponent) + 1;
}

// Keeps the first `keep` (0 to 16) of 17 digits, rounding half up on the
// first digit dropped. Returns true on a carry into a new leading digit,
// which leaves "1" in digit[0].
bool RoundHalfUp(char* digit, int keep)
{
    if (digit[keep] < '5') return false;
    int i = keep - 1;
    while (i >= 0 && digit[i] == '9') digit[i--] = '0';
    if (i < 0) {
        digit[0] = '1';
        return true;
    }
    ++digit[i];
    return false;
}

bool Special(double value, DecimalDigits& d)
{
    d.negative = std::signbit(value);
    d.finite = std::isfinite(value);
    if (d.finite) return false;
    std::memcpy(d.digit, std::isnan(value) ? "nan" : "inf", 3);
    d.stored = 3;
    d.total = 3;
    d.decpt = 3;
    return true;
}

int ClampToInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

} // namespace

DecimalDigits ToDecimalPlaces(double value, std::int64_t places)
{
    DecimalDigits d{};
    if (Special(value, d)) return d;
    if (value == 0) {
        d.total = std::max<std::int64_t>(places, 0);
        return d;
    }
    const int decpt = SeventeenDigits(std::fabs(value), d.digit);
    const std::int64_t wanted = decpt + places;
    if (wanted >= 17) {
        d.stored = 17;
        d.total = wanted;
        d.decpt = decpt;
    } else if (wanted >= 0 && RoundHalfUp(d.digit, static_cast<int>(wanted))) {
        d.stored = 1;
        d.total = wanted + 1;
        d.decpt = decpt + 1;
    } else if (wanted > 0) {
        d.stored = static_cast<int>(wanted);
        d.total = wanted;
        d.decpt = decpt;
    } else {
        d.decpt = ClampToInt(-places);
    }
    return d;
}

DecimalDigits ToSignificantDigits(double value, std::int64_t count)
{
    DecimalDigits d{};
    if (Special(value, d)) return d;
    d.total = std::max<std::int64_t>(count, 0);
    if (value == 0) return d;
    d.decpt = SeventeenDigits(std::fabs(value), d.digit);
    if (count >= 17) {
        d.stored = 17;
    } else if (count >= 0 && RoundHalfUp(d.digit, static_cast<int>(count))) {
        d.stored = count > 0 ? 1 : 0;
        ++d.decpt;
    } else {
        d.stored = static_cast<int>(d.total);
    }
    return d;
}

} // namespace numlet::numeric
