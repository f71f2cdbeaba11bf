#include "format/FixedText.h"
#include "format/Item.h"
#include "numeric/PowerOfTen.h"

#include <cmath>
#include <cstring>

namespace numlet {
namespace {

// The fixed form applies when 10^-(digits / 2) <= magnitude < 10^digits; a
// digits setting of 0 or below gives an empty range, and NaN fails.
bool InFixedRange(double magnitude, int digits)
{
    const int half = digits / 2;
    return numeric::PowerOfTen(-static_cast<long long>(half)) <= magnitude &&
           magnitude < numeric::PowerOfTen(digits);
}

} // namespace

void QINumletItem_c::FormatAutoDecimals(double value, int precision,
                                        int digits, bool trim,
                                        bool wholeNumber, bool engineering,
                                        bool forceFixed)
{
    if (wholeNumber && TryWholeNumber(precision, trim, false, value)) return;
    const int p = precision < 0 ? digits : precision;
    const double r = RoundToDecimals(p, value);
    if (!forceFixed && r != 0 && !InFixedRange(std::fabs(r), digits)) {
        if (engineering) {
            FormatEngineering(r, p, digits, trim);
        } else {
            FormatScientific(r, p, digits, trim);
        }
        return;
    }
    numeric::BoundedWriter out(text, capacity);
    WriteFixedText(out, numeric::ToDecimalPlaces(r, p), true);
    if (trim) TrimTrailingZeros(text, true);
}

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
    int decpt;
    bool negative;
    if (!SignificantIntoScratch(value, count, &decpt, &negative)) return;
    // The integer part is always written in full, rounded to units.
    if (decpt > count && !SignificantIntoScratch(value, decpt, &decpt, &negative)) return;
    const std::int64_t length = static_cast<std::int64_t>(std::strlen(scratch));
    numeric::BoundedWriter out(text, capacity);
    out.Char(negative ? '-' : ' ');
    if (decpt <= 0) {
        out.Text("0.").Repeat('0', -static_cast<std::int64_t>(decpt)).TextN(scratch, length);
    } else if (decpt >= length) {
        out.TextN(scratch, length);
    } else {
        out.TextN(scratch, decpt).Char('.').Text(scratch + decpt);
    }
    if (trim) TrimTrailingZeros(text, true);
}

} // namespace numlet
