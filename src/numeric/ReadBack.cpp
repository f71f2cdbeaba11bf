#include "numeric/ReadBack.h"

#include "numeric/DigitWriter.h"
#include "numeric/WideMultiply.h"

namespace numlet::numeric {

double ReadBackWhole(std::uint64_t head, int zeros)
{
    constexpr int kWidestPower = 19; // 10^19 < 2^64
    if (zeros > kWidestPower) {
        // head < 10^(38 - zeros), so the product stays below 10^19.
        head *= kPowersOfTen64[zeros - kWidestPower];
        zeros = kWidestPower;
    }
    const Wide128 v = MultiplyWide(head, kPowersOfTen64[zeros]);
    constexpr std::uint64_t kMantissaLimit = 1ull << 53;
    if (v.high == 0 && v.low < kMantissaLimit) return static_cast<double>(v.low);
    int bits = 64;
    std::uint64_t top = v.high;
    if (top == 0) {
        top = v.low;
        bits = 0;
    }
    while (top != 0) {
        top >>= 1;
        ++bits;
    }
    const int shift = bits - 53; // 1 to 75
    std::uint64_t mantissa;
    std::uint64_t rest;     // the bits below the mantissa, top-aligned
    bool restBelow = false; // bits below those in `rest` that are set
    if (shift < 64) {
        mantissa = (v.low >> shift) | (v.high << (64 - shift));
        rest = v.low << (64 - shift);
    } else if (shift == 64) {
        mantissa = v.high;
        rest = v.low;
    } else {
        mantissa = v.high >> (shift - 64);
        rest = (v.high << (128 - shift)) | (v.low >> (shift - 64));
        restBelow = (v.low << (128 - shift)) != 0;
    }
    constexpr std::uint64_t kHalf = 1ull << 63;
    if (rest > kHalf || (rest == kHalf && (restBelow || (mantissa & 1) != 0))) ++mantissa;
    // 2^shift exactly, in at most two exact steps.
    double scale = 1.0;
    for (int s = shift; s > 0; s -= 60) scale *= static_cast<double>(1ull << (s < 60 ? s : 60));
    return static_cast<double>(mantissa) * scale;
}

} // namespace numlet::numeric
