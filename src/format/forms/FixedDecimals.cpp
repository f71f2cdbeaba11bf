/*
 * Passes the converted digits to WriteFixedText, which gets neither places nor width.
 */
#include "format/FixedText.h"
#include "format/forms/Forms.h"

namespace numlet::forms {

void WriteFixedDecimals(numeric::BoundedWriter& out, const FormChoice& c)
{
    WriteFixedText(out, c.digits, c.pointWithoutDigits);
}

} // namespace numlet::forms
