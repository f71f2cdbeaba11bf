// Decimal digits of unsigned integers, written two at a time from a table.
#ifndef NUMLET_NUMERIC_DIGITPAIRS_H
#define NUMLET_NUMERIC_DIGITPAIRS_H

#include <cstdint>
#include <cstring>

namespace numlet::numeric {

inline constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The number of decimal digits of n (1 for zero).
inline int DigitCount(std::uint64_t n)
{
    int count = 1;
    for (;;) {
        if (n < 10) return count;
        if (n < 100) return count + 1;
        if (n < 1000) return count + 2;
        if (n < 10000) return count + 3;
        n /= 10000;
        count += 4;
    }
}

// Writes exactly `count` digits of n (the lowest ones, zero-padded) at out.
inline void WriteDigits(char* out, std::uint64_t n, int count)
{
    while (count >= 2) {
        count -= 2;
        std::memcpy(out + count, kDigitPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (count == 1) out[0] = static_cast<char>('0' + n % 10);
}

} // namespace numlet::numeric

#endif
