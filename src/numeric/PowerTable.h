// The powers of ten of the 17-digit engine (Decimal17.cpp), which
// PowerOfTen also rounds to doubles. For kPowerTableMin <= q <=
// kPowerTableMax, P(q) = ceil(10^q / 2^(f - 127)) with f = floor(log2 10^q),
// so that 2^127 <= P < 2^128; for 0 <= q <= 55, P is exact (5^q < 2^128),
// and for 0 <= q <= kShortPowerMax its low word is zero (5^q < 2^64).
//
// The table holds the high word of every P. The low words, which only the
// engine's rare undecided cases read, are rebuilt: P(b) * 5^r, for the
// base b = q - r of every 20th power, brought back to 128 bits and
// rounded up, is P(q) plus 0 to 3, which the table notes in two bits.
// scripts/make-power-table writes the table and checks what it promises.
#ifndef NUMLET_NUMERIC_POWERTABLE_H
#define NUMLET_NUMERIC_POWERTABLE_H

#include "numeric/WideMultiply.h"

#include <cstdint>

namespace numlet::numeric {

inline constexpr int kPowerTableMin = -291;
inline constexpr int kPowerTableMax = 340;
inline constexpr int kPowerTableSize = kPowerTableMax - kPowerTableMin + 1;
inline constexpr int kShortPowerMax = 27;

// P(q)'s high word at q - kPowerTableMin.
extern const std::uint64_t kPowerHighs[kPowerTableSize];

// P(q), both words. Slower than a table read: a two-word multiplication.
Wide128 TablePower(int q);

// floor(q * log2 10) for kPowerTableMin <= q <= kPowerTableMax, which the
// table script checks.
inline int FloorLog2Pow10(int q) { return (q * 1741647) >> 19; }

} // namespace numlet::numeric

#endif
