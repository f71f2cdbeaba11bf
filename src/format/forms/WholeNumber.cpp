/*
 * Writes a value as a 32-bit integer, with its decimal places as zeros whatever the value.
 */
#include "format/forms/Forms.h"

#include <cstdint>

namespace numlet::forms {

void WriteWholeNumber(numeric::BoundedWriter& out, const FormChoice& c)
{
    static const char zeroRun[] = "00000000000000000000";
    if (c.value >= 0) {
        if (c.sign != '\0') out.Char(c.sign);
        out.Unsigned(static_cast<std::uint32_t>(c.value));
    } else {
        // Signed writes the minus itself, so c.sign goes unused here.
        out.Signed(static_cast<std::int32_t>(c.value));
    }
    if (c.places > 0) out.Char('.').TextN(zeroRun, c.places);
}

} // namespace numlet::forms
