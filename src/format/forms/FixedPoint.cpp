#include "format/forms/Forms.h"

namespace numlet::forms {

// printf's "%*.*f" of the rounded value, with the locale's point.
void WriteFixedPoint(numeric::BoundedWriter& out, const FormChoice& c)
{
    out.Fixed(c.value, c.width, c.places, c.point);
}

} // namespace numlet::forms
