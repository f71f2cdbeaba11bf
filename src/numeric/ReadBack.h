// A digit string read back as a double, from its integer: the double
// nearest to head * 10^zeros (ties to even), as a correct decimal reader
// gives for the digits of `head` followed by `zeros` zeros.
//   ReadBackWhole(12345678901234567, 3) == 12345678901234567000.0
#ifndef NUMLET_NUMERIC_READBACK_H
#define NUMLET_NUMERIC_READBACK_H

#include <cstdint>

namespace numlet::numeric {

// head * 10^zeros must be below 10^38 (the formatter reads at most 23
// digits). The product is exact in 128 bits; the
// rounding to 53 bits is done on the integer, so that neither the
// conversion of a 64-bit integer nor an extended-precision unit can round
// twice.
double ReadBackWhole(std::uint64_t head, int zeros);

} // namespace numlet::numeric

#endif
