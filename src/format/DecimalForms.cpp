#include "format/FixedText.h"
#include "format/Item.h"
#include "platform/NumericLocale.h"

#include <cmath>
#include <cstring>

namespace numlet {

void QINumletItem_c::FormatDecimalPlaces(double value, int precision,
                                         int digits, bool trim,
                                         bool wholeNumber)
{
    if (wholeNumber && TryWholeNumber(precision, trim, false, value)) return;
    const int p = precision < 0 ? digits : precision;
    const double r = RoundToDecimals(p, value);
    const double magnitude = std::fabs(r);
    if (magnitude >= 1e10 || (magnitude < 1e-5 && p < 0)) {
        FormatScientific(r, p, digits, trim);
        return;
    }
    numeric::BoundedWriter out(text, capacity);
    WriteFixedText(out, numeric::ToDecimalPlaces(r, p), false);
    if (trim) TrimTrailingZeros(text, true);
}

void QINumletItem_c::FormatFixedPoint(double value, int precision, int digits,
                                      bool trim, bool wholeNumber,
                                      bool fieldWidth)
{
    const int p = precision < 0 ? digits : precision;
    if (wholeNumber && TryWholeNumber(p, trim, true, value)) return;
    double r = RoundToDecimals(p, value);
    if (r == 0) r = 0.0; // no "-0.00"
    const char point = platform::DecimalPoint(platform::ProcessNumericLocale());
    numeric::BoundedWriter out(text, capacity);
    if (fieldWidth) {
        out.Fixed(r, digits, p, point);
    } else {
        out.Fixed(r, p, point);
    }
    if (trim) TrimTrailingZeros(text, true);
}

void QINumletItem_c::FormatScientific(double value, int precision, int digits,
                                      bool trim)
{
    const int p = precision < 0 ? digits : precision;
    numeric::BoundedWriter out(text, capacity);
    out.Text(value < 0 ? "" : " ").Exponent(value, p, platform::CurrentDecimalPoint());

    // Drop the exponent's leading zeros, and an exponent of 0 altogether.
    if (char* e = std::strchr(text, 'e')) {
        char* digit = e + 1;
        while (*digit != '\0' && (*digit < '0' || *digit > '9')) ++digit;
        char* rest = digit;
        while (*rest == '0') ++rest;
        if (*rest >= '1' && *rest <= '9') {
            std::memmove(digit, rest, std::strlen(rest) + 1);
        } else {
            *e = '\0';
        }
    }
    if (trim) TrimTrailingZeros(text, true);
}

} // namespace numlet
