// The fixed text that the decimal-place forms build from a conversion to
// decimal places: sign column, integer digits, point and decimals.
#ifndef NUMLET_FORMAT_FIXEDTEXT_H
#define NUMLET_FORMAT_FIXEDTEXT_H

#include "numeric/Digits.h"
#include "numeric/Writer.h"

namespace numlet {

// `d` holds decpt + places digits. Below 1 the text is "0", then, when
// there are digits (or `pointWithoutDigits` and decpt < 0), "." followed by
// -decpt zeros and the digits. A conversion at negative places shows its
// rounded value in full, without a point.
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

} // namespace numlet

#endif
