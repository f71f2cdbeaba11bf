#include "format/Mantissa.h"
#include "format/forms/Forms.h"

#include "numeric/PowerOfTen.h"
#include "platform/NumericLocale.h"

#include <cstdint>

namespace numlet::forms {

// One to three integer digits, the rest of the significant digits after the
// point, and an exponent that is a multiple of 3.
void WriteEngineeringDigits(numeric::BoundedWriter& out, const FormChoice& c)
{
    const numeric::DecimalDigits& d = c.digits;
    const EngineeringStep step = Engineer(d.decpt);
    const std::int64_t total = d.total;
    const int integerDigits = 1 + step.shift;
    const char point = step.shift == 0
        ? '.' : platform::DecimalPoint(platform::ProcessNumericLocale());
    out.Char(SignColumn(d.negative));
    if (c.fitsWhole) {
        const int shown = DigitsShown(d);
        out.Digits(d, 0, integerDigits);
        if (shown > integerDigits) {
            out.Char(point).Put(d.digit + integerDigits,
                                static_cast<std::size_t>(shown - integerDigits));
        }
    } else if (step.shift == 0) {
        out.Char(d.At(0)).Char('.').Digits(d, 1, total - 1);
    } else {
        // Two or three integer digits; the decimals show the rest of the
        // count, already rounded by the conversion.
        const std::int64_t decimals = total > integerDigits ? total - integerDigits : 0;
        if (MantissaFromDigits(step, total)) {
            out.Digits(d, 0, integerDigits);
            if (decimals > 0) out.Char(point).Digits(d, integerDigits, decimals);
        } else {
            const double mantissa = ReadBack(d) / numeric::PowerOfTen(total - 1) * step.scale;
            out.Fixed(mantissa, static_cast<int>(decimals), static_cast<int>(decimals), point);
        }
    }
    WriteExponent(out, step.suffix, static_cast<unsigned>(step.exponent));
}

} // namespace numlet::forms
