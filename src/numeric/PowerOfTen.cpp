#include "numeric/PowerOfTen.h"

#include "numeric/DigitWriter.h"
#include "numeric/PowerTable.h"

#include <cstring>
#include <limits>

namespace numlet::numeric {

#include "numeric/PowerTable.inc"

namespace {

constexpr int kBaseStep = 20;

constexpr int kSmallest = -323;
constexpr int kLargest = 308;

// 10^k below the table, k from -323 to -292, each the double nearest to it.
constexpr double kSmallPowers[kPowerTableMin - kSmallest] = {
    1e-323, 1e-322, 1e-321, 1e-320, 1e-319, 1e-318, 1e-317, 1e-316,
    1e-315, 1e-314, 1e-313, 1e-312, 1e-311, 1e-310, 1e-309, 1e-308,
    1e-307, 1e-306, 1e-305, 1e-304, 1e-303, 1e-302, 1e-301, 1e-300,
    1e-299, 1e-298, 1e-297, 1e-296, 1e-295, 1e-294, 1e-293, 1e-292,
};

} // namespace

Wide128 TablePower(int q)
{
    const int i = q - kPowerTableMin;
    const int r = i % kBaseStep;
    const std::uint64_t baseLow = kBaseLows[i / kBaseStep];
    if (r == 0) return {kPowerHighs[i], baseLow};
    // X = P(q - r) * 5^r, three words x2:x1:x0, of which the low word of
    // ceil(X / 2^shift) needs x1:x0 (shift from 1 to 45).
    const std::uint64_t five = kPowersOfTen64[r] >> r;
    const Wide128 high = MultiplyWide(kPowerHighs[i - r], five);
    const Wide128 low = MultiplyWide(baseLow, five);
    const std::uint64_t x0 = low.low;
    const std::uint64_t x1 = high.low + low.high;
    const int shift = FloorLog2Pow10(q) - FloorLog2Pow10(q - r) - r;
    std::uint64_t word = (x1 << (64 - shift)) | (x0 >> shift);
    word += (x0 << (64 - shift)) != 0 ? 1 : 0;
    word -= (kCorrections[i / 32] >> (2 * (i % 32))) & 3;
    return {kPowerHighs[i], word};
}

double PowerOfTen(long long k)
{
    if (k < kSmallest) return 0.0;
    if (k > kLargest) return std::numeric_limits<double>::infinity();
    // Exact integers, converted exactly.
    if (k >= 0 && k <= 18) return static_cast<double>(static_cast<std::int64_t>(kPowersOfTen64[k]));
    if (k < kPowerTableMin) return kSmallPowers[k - kSmallest];
    // The high word H, rounded to 53 bits. P exceeds the scaled 10^k by
    // less than one, so where P's low word is non-zero, the scaled 10^k
    // lies strictly between H and H + 1 (in units of H's last bit): H's low
    // 11 bits decide alone, with no tie. A zero low word comes only with an
    // exact power (the table script checks): there an exact half goes to
    // even.
    const int q = static_cast<int>(k);
    const std::uint64_t high = kPowerHighs[q - kPowerTableMin];
    const std::uint64_t rest = high & 0x7ff;
    const bool up = q <= kShortPowerMax && q >= 0
                        ? rest > 0x400 || (rest == 0x400 && (high & 0x800) != 0)
                        : rest >= 0x400;
    // 2^f <= 10^k < 2^(f + 1): the biased exponent f + 1023 with the
    // mantissa's leading bit added in; a carry out of the mantissa raises
    // the exponent.
    const std::uint64_t bits = (static_cast<std::uint64_t>(FloorLog2Pow10(q) + 1022) << 52) +
                               (high >> 11) + (up ? 1 : 0);
    double power;
    std::memcpy(&power, &bits, sizeof power);
    return power;
}

} // namespace numlet::numeric
