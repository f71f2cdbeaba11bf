/*
 * Rounds to decimal places, strips trailing zeros in place and writes whole numbers by integer
 * conversion. The first two work on their arguments alone, while TryWholeNumber writes into the
 * item's buffer.
 */
#include "format/Item.h"

#include "format/Rounding.h"

#include <cmath>
#include <cstring>

namespace numlet {

double QINumletItem_c::RoundToDecimals(int decimals, double value)
{
    return RoundDecimals(decimals, value).value;
}

void QINumletItem_c::TrimTrailingZeros(char* text, bool requirePoint)
{
    TrimTrailingZeros(text, std::strlen(text), requirePoint);
}

std::size_t QINumletItem_c::TrimTrailingZeros(char* text, std::size_t length,
                                              bool requirePoint)
{
    char* const last = text + length;
    char* point = static_cast<char*>(std::memchr(text, '.', length));
    if (point == nullptr && requirePoint) return length;
    char* run = point != nullptr ? point + 1 : text;
    char* end = run;
    while (end < last && *end >= '0' && *end <= '9') ++end;
    char* cut = end;
    while (cut > run && cut[-1] == '0') --cut;
    // With no fraction digits left the point goes too: 2.000 becomes 2. In 1.500e+05 the cut falls
    // after the 5, giving 1.5e+05 and length 7 instead of 9.
    if (cut == run) cut = point != nullptr ? point : text;
    if (cut == end) return length;
    // What follows the digit run (an exponent) moves up, terminator included.
    std::memmove(cut, end, static_cast<std::size_t>(last - end) + 1);
    return length - static_cast<std::size_t>(end - cut);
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
    // Written as a negated range so that NaN fails as well. The bounds keep both integer casts
    // below defined.
    if (!(value >= -2147483648.0 && value <= 4294967295.0)) return false;
    // Still needed after the bit test, which 0.5 passes.
    if (std::floor(value) != value) return false;

    numeric::BoundedWriter out = Writer();
    if (value >= 0) {
        if (!noBlank) out.Char(' ');
        out.Unsigned(static_cast<std::uint32_t>(value));
    } else {
        out.Signed(static_cast<std::int32_t>(value));
    }
    // 42 with two decimals, untrimmed and with the blank, gives a blank and then 42.00.
    if (!trim && decimals > 0) out.Char('.').TextN(zeroRun, decimals);
    Finish(out);
    return true;
}

} // namespace numlet
