// The fixed texts that the decimal-place forms build: sign column, integer
// digits, point and decimals.
#ifndef NUMLET_FORMAT_FIXEDTEXT_H
#define NUMLET_FORMAT_FIXEDTEXT_H

#include "numeric/DigitPairs.h"
#include "numeric/Digits.h"
#include "numeric/PowerOfTen.h"
#include "numeric/Writer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace numlet {

// The fixed form of the automatic choice applies when
// 10^-(digits / 2) <= magnitude < 10^digits; a digits setting of 0 or below
// gives an empty range, and NaN fails.
inline bool InFixedRange(double magnitude, int digits)
{
    const int half = digits / 2;
    return numeric::PowerOfTen(-static_cast<long long>(half)) <= magnitude &&
           magnitude < numeric::PowerOfTen(digits);
}

// From a conversion to decimal places: `d` holds decpt + places digits.
// Below 1 the text is "0", then, when there are digits (or
// `pointWithoutDigits` and decpt < 0), "." followed by -decpt zeros and the
// digits. A conversion at negative places shows its rounded value in full,
// without a point.
inline void WriteFixedText(numeric::BoundedWriter& out,
                           const numeric::DecimalDigits& d,
                           bool pointWithoutDigits)
{
    out.Char(d.negative ? '-' : ' ');
    if (d.decpt > 0) {
        out.Digits(d, 0, d.decpt);
        if (d.total > d.decpt) out.Char('.').Digits(d, d.decpt, d.total - d.decpt);
        return;
    }
    out.Char('0');
    if (d.total > 0 || (pointWithoutDigits && d.decpt != 0)) {
        out.Char('.').Repeat('0', -static_cast<std::int64_t>(d.decpt)).Digits(d, 0, d.total);
    }
}

// The text of whole / 10^places at `places` decimals (0 to 15; `whole`
// below 10^15): at least one integer digit, then `point` and the decimals.
// `out` takes up to 18 bytes; returns the text's length.
inline std::size_t ScaledWholeText(char* out, std::uint64_t whole, int places, char point)
{
    const int count = numeric::DigitCount(whole);
    const int shown = count > places ? count : places + 1;
    if (places == 0) {
        numeric::WriteDigits(out, whole, shown);
        return static_cast<std::size_t>(shown);
    }
    char digits[20];
    numeric::WriteDigits(digits, whole, shown);
    const int integerDigits = shown - places;
    std::memcpy(out, digits, static_cast<std::size_t>(integerDigits));
    out[integerDigits] = point;
    std::memcpy(out + integerDigits + 1, digits + integerDigits, static_cast<std::size_t>(places));
    return static_cast<std::size_t>(shown + 1);
}

} // namespace numlet

#endif
