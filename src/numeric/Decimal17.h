// The 17 correctly rounded significant digits of a double, as one integer.
//
// For a finite non-zero magnitude v (normal or subnormal), `digits` is the
// integer n in [10^16, 10^17) nearest to v * 10^(17 - decpt), an exact tie
// (on the exact binary value) going to the even n, and `decpt` is the number
// of digits before the decimal point: v ~ n * 10^(decpt - 17). A rounding
// carry to 10^17 gives 10^16 and raises decpt by one.
//   1.0     -> 10000000000000000, decpt 1
//   0.1     -> 10000000000000001, decpt 0
//   1e300   -> 10000000000000001, decpt 301
//   5e-324  -> 49406564584124654, decpt -323
// The sign bit is ignored. Zero, infinities and NaN give digits 0, decpt 0.
#ifndef NUMLET_NUMERIC_DECIMAL17_H
#define NUMLET_NUMERIC_DECIMAL17_H

#include <cstdint>

namespace numlet::numeric {

struct Decimal17 {
    std::uint64_t digits;
    int decpt;
};

// The conversion: the fast path below, and the exact one where it cannot
// decide.
Decimal17 ToDecimal17(double value);

// One table multiplication. Returns false, leaving `out` unspecified, in the
// rare cases where the product's error bound straddles the rounding
// boundary (about 2^-61 of all inputs; exact ties are decided).
bool FastDecimal17(double value, Decimal17* out);

// The exact conversion, by whole-number arithmetic on the binary value. Slow.
Decimal17 ExactDecimal17(double value);

} // namespace numlet::numeric

#endif
