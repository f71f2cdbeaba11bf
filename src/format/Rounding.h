// Rounding to decimal places, as RoundToDecimals does it, with the scaled
// whole number exposed for the direct fixed texts.
#ifndef NUMLET_FORMAT_ROUNDING_H
#define NUMLET_FORMAT_ROUNDING_H

#include <cmath>
#include <cstdint>

namespace numlet {

// 10^|decimals| by squaring; the order of the multiplications fixes the last
// bit of the power above 10^22. Up to 10^22 every step is exact, so those
// come from a table.
// 10^n for n up to 22, the powers of ten that are doubles exactly.
inline double ExactPowerOfTen(unsigned n)
{
    static constexpr double kExact[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return kExact[n];
}

inline double PowerForDecimals(unsigned n)
{
    if (n < 23) return ExactPowerOfTen(n);
    double power = 1.0;
    double base = 10.0;
    for (;;) {
        if (n & 1u) power *= base;
        n >>= 1;
        if (n == 0) break;
        base *= base;
        // A set bit remains, and it would multiply the power by infinity.
        if (base == HUGE_VAL) return HUGE_VAL;
    }
    return power;
}

// std::floor(x) for x >= 0.5 and std::ceil(x) for x <= -0.5, the two
// roundings below, without the library call: under 2^52 in magnitude the
// truncation to a 64-bit integer is exact and is floor above zero, ceil
// below it; ceil of (-1, -0.5] is -0 and keeps its sign; from 2^52 on every
// double is whole, and infinities and NaN stay as they are.
inline double TruncateHalfAway(double x)
{
    constexpr double kAllWhole = 4503599627370496.0; // 2^52
    if (!(std::fabs(x) < kAllWhole)) return x;
    const double t = static_cast<double>(static_cast<std::int64_t>(x));
    return t == 0 ? std::copysign(0.0, x) : t;
}

struct RoundedDecimals {
    double value; // the rounded value
    double whole; // value * 10^decimals rounded to a whole number, when finite
};

inline RoundedDecimals RoundDecimals(int decimals, double value)
{
    const unsigned n = decimals < 0 ? 0u - static_cast<unsigned>(decimals)
                                    : static_cast<unsigned>(decimals);
    const double power = PowerForDecimals(n);
    const double factor = decimals >= 0 ? power : 1.0 / power;
    if (factor == 0.0) {
        // Rounding to a multiple of a power beyond the double range leaves
        // zero (negative zero for negative values, as ceil gives).
        return {value < 0 ? -0.0 : (value >= 0 ? 0.0 : value), NAN};
    }
    const double y = value * factor;
    // floor(y + 0.5) or ceil(y - 0.5).
    const double r = TruncateHalfAway(value >= 0 ? y + 0.5 : y - 0.5);
    if (std::isfinite(r)) return {r / factor, r};
    // 10^decimals overflowed (y is infinite, or NaN for a zero): the value
    // has no digits that far out and stays, except that a zero comes back
    // positive as at every other number of places.
    return {value == 0 ? 0.0 : value, NAN};
}

// The direct fixed text. For 0 <= p <= kDirectPlaces and a whole number
// |N| < kDirectLimit from RoundDecimals, the digit conversion of r = N / 10^p
// at p places gives N's digits back, so the text follows from N alone:
//   q = fl(N / 10^p) = (N / 10^p)(1 + d), |d| <= 2^-53 (10^p is exact);
//   its 17 significant digits are q(1 + e), |e| <= 5e-17;
//   scaled back, N(1 + d)(1 + e) lies within N * 1.7e-16 < 0.17 of N, and
//   N has at most 15 digits, all among the 17 computed ones;
// so the half-up cut at p places lands on N.
inline constexpr int kDirectPlaces = 9;
inline constexpr double kDirectLimit = 1e15;

inline bool HasDirectText(int places, double whole)
{
    return places >= 0 && places <= kDirectPlaces && std::fabs(whole) < kDirectLimit;
}

// RoundDecimals(places, value) for 0 <= places <= kDirectPlaces when its
// whole number has a direct text, in fewer steps: the same product and the
// same half added or taken away, then one truncation. |t| < kDirectLimit
// (false for NaN and the infinities) holds exactly when the truncated
// |whole| < kDirectLimit does, the limit being whole, and below 2^52 the
// conversion to an integer is that truncation. The rounded value r is
// whole / 10^places; it is negative (-0 included) exactly when t is, that
// is when !(value >= 0): a negative-zero `value` gives t = +0.5.
struct DirectRounding {
    std::int64_t whole;
    bool negative; // signbit of the rounded value
};

inline bool RoundDirect(int places, double value, DirectRounding* rounded)
{
    const double y = value * PowerForDecimals(static_cast<unsigned>(places));
    // y + 0.5 >= 0.5 above zero; y - 0.5 <= -0.5 below it (NaN fails below).
    const bool negative = !(value >= 0);
    const double t = negative ? y - 0.5 : y + 0.5;
    if (!(std::fabs(t) < kDirectLimit)) return false;
    rounded->whole = static_cast<std::int64_t>(t);
    rounded->negative = negative;
    return true;
}

} // namespace numlet

#endif
