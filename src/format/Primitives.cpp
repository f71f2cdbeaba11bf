#include "format/Item.h"

#include "numeric/Writer.h"

#include <cmath>
#include <cstring>

namespace numlet {

double QINumletItem_c::RoundToDecimals(int decimals, double value)
{
    // 10^|decimals| by squaring; the order of the multiplications fixes the
    // last bit of the power above 10^22.
    unsigned n = decimals < 0 ? 0u - static_cast<unsigned>(decimals)
                              : static_cast<unsigned>(decimals);
    double power = 1.0;
    double base = 10.0;
    for (;;) {
        if (n & 1u) power *= base;
        n >>= 1;
        if (n == 0) break;
        base *= base;
    }
    const double factor = decimals >= 0 ? power : 1.0 / power;
    if (factor == 0.0) {
        // Rounding to a multiple of a power beyond the double range leaves
        // zero (negative zero for negative values, as ceil gives).
        return value < 0 ? -0.0 : (value >= 0 ? 0.0 : value);
    }
    const double y = value * factor;
    const double r = value >= 0 ? std::floor(y + 0.5) : std::ceil(y - 0.5);
    if (std::isfinite(r)) return r / factor;
    // 10^decimals overflowed (y is infinite, or NaN for a zero): the value
    // has no digits that far out and stays, except that a zero comes back
    // positive as at every other number of places.
    return value == 0 ? 0.0 : value;
}

void QINumletItem_c::TrimTrailingZeros(char* text, bool requirePoint)
{
    char* point = std::strchr(text, '.');
    if (point == nullptr && requirePoint) return;
    char* run = point != nullptr ? point + 1 : text;
    char* end = run;
    while (*end >= '0' && *end <= '9') ++end;
    char* cut = end;
    while (cut > run && cut[-1] == '0') --cut;
    if (cut == run) cut = point != nullptr ? point : text;
    if (cut != end) std::memmove(cut, end, std::strlen(end) + 1);
}

bool QINumletItem_c::TryWholeNumber(int decimals, bool trim, bool noBlank,
                                    double value)
{
    static const char zeroRun[] = "00000000000000000000";
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Every whole number below 2^32 in magnitude has its 20 lowest mantissa
    // bits clear; this turns most fractions away before any comparison.
    if ((bits & 0xFFFFFu) != 0) return false;
    if (!(value >= -2147483648.0 && value <= 4294967295.0)) return false;
    if (std::floor(value) != value) return false;

    numeric::BoundedWriter out(text, capacity);
    if (value >= 0) {
        if (!noBlank) out.Char(' ');
        out.Unsigned(static_cast<std::uint32_t>(value));
    } else {
        out.Signed(static_cast<std::int32_t>(value));
    }
    if (!trim && decimals > 0) out.Char('.').TextN(zeroRun, decimals);
    return true;
}

} // namespace numlet
