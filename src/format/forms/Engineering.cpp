#include "format/FixedText.h"
#include "format/Mantissa.h"
#include "format/Rounding.h"
#include "format/forms/Forms.h"

#include "numeric/PowerOfTen.h"
#include "platform/NumericLocale.h"

#include <cstdint>

namespace numlet::forms {
namespace {

// The engineering mantissa at `precision` (>= 0) decimals from the digits:
// the point after the first digit, rounded half up at `precision` decimals,
// then moved `shift` places to the right.
void WriteMantissaFromDigits(numeric::BoundedWriter& out, const numeric::DecimalDigits& d,
                             std::int64_t precision, int shift, char point)
{
    numeric::DecimalDigits m = d;
    // A carry into a new leading digit gives 10, not renormalised.
    const int integerDigits = 1 + shift + (numeric::KeepLeadingDigits(m, 1 + precision) ? 1 : 0);
    out.Digits(m, 0, integerDigits);
    if (precision > 0) out.Char(point).Digits(m, integerDigits, precision);
}

} // namespace

// The engineering form at `places` decimal places of a conversion whose
// exponent step is not 0.
void WriteEngineering(numeric::BoundedWriter& out, const FormChoice& c)
{
    const EngineeringStep& step = c.step;
    if (c.fromInteger) {
        // The mantissa's text ends at most kShortTextRoom - 8 bytes in, so
        // the exponent's five fit behind it.
        char work[kShortTextRoom + 8];
        const DirectFixed& m = c.direct;
        char* q = work + WriteScaledWholeText(work, m.whole, m.places, m.point, m.sign);
        q = WriteExponentText(q, step.suffix[1], static_cast<unsigned>(step.exponent));
        out.Put(work, static_cast<std::size_t>(q - work));
        return;
    }
    const numeric::DecimalDigits& d = c.digits;
    const int precision = c.places;
    const std::int64_t total = d.total;
    const char point = platform::DecimalPoint(platform::ProcessNumericLocale());
    out.Char(SignColumn(d.negative));
    if (total > kReadBackDigits && precision >= 0) {
        WriteMantissaFromDigits(out, d, precision, step.shift, point);
    } else {
        // A string too long to read back exactly gets here only with
        // negative decimals, for which no text is defined.
        const double number = ReadBack(d);
        // Rounded before the scaling, and not renormalised after it.
        const RoundedDecimals rounded =
            RoundDecimals(precision, number / numeric::PowerOfTen(total - 1));
        const double mantissa = rounded.value * step.scale;
        if (HasDirectText(precision, rounded.whole * step.scale)) {
            // The whole text is short and fits, so its trailing zeros can go
            // before it is written: the trim after it removes just those.
            std::uint64_t whole = static_cast<std::uint64_t>(rounded.whole * step.scale);
            int places = precision;
            for (; places > 0 && whole % 10 == 0; --places) whole /= 10;
            char work[kShortTextRoom];
            out.Put(work, WriteScaledWholeText(work, whole, places, point, '\0'));
        } else {
            out.Fixed(mantissa, precision, precision, point);
        }
    }
    WriteExponent(out, step.suffix, static_cast<unsigned>(step.exponent));
}

} // namespace numlet::forms
