// The full 128-bit product of two 64-bit integers, on every target: with the
// compiler's 128-bit integer where it has one, else from 32-bit pieces (the
// 32-bit Windows build).
#ifndef NUMLET_NUMERIC_WIDEMULTIPLY_H
#define NUMLET_NUMERIC_WIDEMULTIPLY_H

#include <cstdint>

namespace numlet::numeric {

struct Wide128 {
    std::uint64_t high;
    std::uint64_t low;
};

// Four 32x32->64 products; the middle sum (at most 3 * (2^32 - 1)) fits 64
// bits with room to spare.
inline Wide128 MultiplyWideByPieces(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xffffffffu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xffffffffu)};
}

inline Wide128 MultiplyWide(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 U128;
    const U128 p = static_cast<U128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return MultiplyWideByPieces(a, b);
#endif
}

} // namespace numlet::numeric

#endif
