#include "format/forms/Forms.h"

#include <cstdint>

namespace numlet::forms {

// The significant digits as a fixed text, the point where decpt puts it.
void WriteFixedDigits(numeric::BoundedWriter& out, const FormChoice& c)
{
    const numeric::DecimalDigits& d = c.digits;
    const std::int64_t total = d.total;
    const std::int64_t decpt = d.decpt;
    out.Char(d.negative ? '-' : ' ');
    if (decpt <= 0) {
        out.Put("0.", 2).Repeat('0', -decpt).Digits(d, 0, total);
    } else if (decpt >= total) {
        out.Digits(d, 0, total);
    } else {
        out.Digits(d, 0, decpt).Char('.').Digits(d, decpt, total - decpt);
    }
}

} // namespace numlet::forms
