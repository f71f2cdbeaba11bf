#include "format/FixedText.h"
#include "format/forms/Forms.h"

#include <cstdint>

namespace numlet::forms {

void WriteDirectFixed(numeric::BoundedWriter& out, const FormChoice& c)
{
    char work[kShortTextRoom];
    const char* start = ScaledWholeTextBefore(work + sizeof work, c.whole, c.places, c.point, c.sign);
    const std::int64_t n = work + sizeof work - start;
    const std::int64_t width = c.width;
    if (width > n) out.Repeat(' ', width - n);
    out.Put(start, static_cast<std::size_t>(n));
    if (-width > n) out.Repeat(' ', -width - n);
}

} // namespace numlet::forms
