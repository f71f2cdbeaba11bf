// The engineering mantissa's double arithmetic: where the digit string of a
// conversion is read back as a number, and how.
#ifndef NUMLET_FORMAT_MANTISSA_H
#define NUMLET_FORMAT_MANTISSA_H

#include "format/FormChoice.h"
#include "numeric/Digits.h"
#include "numeric/PowerOfTen.h"
#include "numeric/ReadBack.h"

#include <cstdint>

namespace numlet {

// The mantissa is computed in double arithmetic from the digit string read
// back as a number, P / 10^(L - 1), while the string has at most this many
// digits: 10^(L - 1) is then an exact double. Longer strings have no defined
// double result (the power is inexact, the read-back may overflow), so their
// mantissa is built from the digits themselves.
inline constexpr std::int64_t kReadBackDigits = 23;
// Up to this many digits the double arithmetic gives the digits back
// unchanged (see the bound in Rounding.h), so they are written directly.
inline constexpr std::int64_t kExactReadBackDigits = 15;

// A digit string read as a number: correctly rounded up to kReadBackDigits
// digits (from its integer, numeric/ReadBack.h); longer ones (only read
// where no text is defined) approximately, overflowing to infinity past the
// double range.
inline double ReadBack(const numeric::DecimalDigits& d)
{
    const std::int64_t zeros = d.total - d.stored;
    if (d.total > kReadBackDigits) return static_cast<double>(d.head) * numeric::PowerOfTen(zeros);
    return numeric::ReadBackWhole(d.head, static_cast<int>(zeros));
}

// The significant-digit engineering mantissa comes straight from the digits:
// with the point after one digit, or (up to kExactReadBackDigits digits,
// where the double arithmetic gives the digits back, and past
// kReadBackDigits) after two or three.
inline bool MantissaFromDigits(const EngineeringStep& step, std::int64_t total)
{
    return step.shift == 0 || total <= kExactReadBackDigits || total > kReadBackDigits;
}

} // namespace numlet

#endif
