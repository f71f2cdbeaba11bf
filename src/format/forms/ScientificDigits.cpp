#include "format/forms/Forms.h"

namespace numlet::forms {

// One integer digit, the other significant digits after the point, and the
// exponent without leading zeros.
void WriteScientificDigits(numeric::BoundedWriter& out, const FormChoice& c)
{
    const numeric::DecimalDigits& d = c.digits;
    const int exponent = d.decpt >= 1 ? d.decpt - 1 : 1 - d.decpt;
    out.Char(SignColumn(d.negative)).Char(d.At(0));
    if (c.fitsWhole) {
        const int shown = DigitsShown(d);
        if (shown > 1) out.Char('.').Put(d.digit + 1, static_cast<std::size_t>(shown - 1));
    } else {
        out.Char('.').Digits(d, 1, d.total - 1);
    }
    WriteExponent(out, d.decpt >= 1 ? "e+" : "e-", static_cast<unsigned>(exponent));
}

} // namespace numlet::forms
