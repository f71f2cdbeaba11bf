/*
 * Writes a number to a count of significant digits, choosing between plain and exponent notation.
 * Values outside the fixed range go to the engineering or scientific writer, which call back with
 * forceFixed for a zero value or exponent, so the two sides cannot loop.
 */
#include "format/FixedText.h"
#include "format/Item.h"

#include <cmath>
#include <cstring>

namespace numlet {

void QINumletItem_c::FormatAutoDigits(double value, int count, int digits,
                                      bool trim, bool engineering,
                                      bool forceFixed)
{
    if (count < 1) count = 1;
    if (!forceFixed && value != 0 && !InFixedRange(std::fabs(value), digits)) {
        if (engineering) {
            FormatEngineeringDigits(value, count, digits, trim);
        } else {
            FormatScientificDigits(value, count, digits, trim);
        }
        return;
    }
    // A second conversion starts from value again, so nothing is rounded twice: 1234.6 with count
    // 2 has decpt 4 and becomes 1235.
    numeric::DecimalDigits d = numeric::ToSignificantDigits(value, count);
    // The integer part is always written in full, rounded to units.
    if (d.decpt > count) d = numeric::ToSignificantDigits(value, d.decpt);
    // Digits that would not fit `capacity` with their terminator give no text.
    if (d.total >= static_cast<std::int64_t>(capacity)) {
        Clear();
        return;
    }
    const std::int64_t length = d.total;
    const std::int64_t decpt = d.decpt;
    numeric::BoundedWriter out = Writer();
    out.Char(d.negative ? '-' : ' ');
    // For 0.00123 decpt is -2, which puts two zeros between the point and 123.
    if (decpt <= 0) {
        out.Put("0.", 2).Repeat('0', -decpt).Digits(d, 0, length);
    } else if (decpt >= length) {
        out.Digits(d, 0, length);
    } else {
        out.Digits(d, 0, decpt).Char('.').Digits(d, decpt, length - decpt);
    }
    Finish(out);
    if (trim) TrimText();
}

} // namespace numlet
