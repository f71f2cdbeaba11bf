#include "format/FixedText.h"
#include "format/forms/Forms.h"

#include <cstdint>

namespace numlet::forms {

void WriteDirectFixed(numeric::BoundedWriter& out, const DirectFixed& d)
{
    char work[kShortTextRoom];
    const std::int64_t n =
        static_cast<std::int64_t>(WriteScaledWholeText(work, d.whole, d.places, d.point, d.sign));
    const std::int64_t width = d.width;
    if (width > n) out.Repeat(' ', width - n);
    out.Put(work, static_cast<std::size_t>(n));
    if (-width > n) out.Repeat(' ', -width - n);
}

} // namespace numlet::forms
