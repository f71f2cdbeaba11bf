#include "format/FixedText.h"
#include "format/forms/Forms.h"

#include <cstdint>

namespace numlet {

std::size_t WriteScaledWholeText(char* out, std::uint64_t whole, int places, char point,
                                        char sign)
{
    if (IsShortScaledWhole(whole, places)) {
        return WriteShortScaledWholeText(out, static_cast<std::uint32_t>(whole), places, point,
                                         sign);
    }
    constexpr std::uint64_t kBlock = 100000000u; // 10^8
    char* q = out;
    *q = sign;
    q += sign != '\0' ? 1 : 0;
    const std::uint64_t unit = numeric::kPowersOfTen64[places];
    const std::uint64_t integer = whole / unit;
    const std::uint32_t fraction = static_cast<std::uint32_t>(whole - integer * unit);
    if (integer < kBlock) {
        q += numeric::WriteUpToEightDigits(q, static_cast<std::uint32_t>(integer));
    } else {
        const std::uint64_t high = integer / kBlock; // below 10^7
        q += numeric::WriteUpToEightDigits(q, static_cast<std::uint32_t>(high));
        numeric::WriteEightDigits(q, static_cast<std::uint32_t>(integer - high * kBlock));
        q += 8;
    }
    if (places > 0) {
        *q++ = point;
        if (places < 9) {
            numeric::WriteEightDigits(q, fraction * static_cast<std::uint32_t>(
                                                        numeric::kPowersOfTen64[8 - places]));
        } else {
            numeric::WriteNineDigits(q, fraction);
        }
        q += places;
    }
    *q = '\0';
    return static_cast<std::size_t>(q - out);
}

namespace forms {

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

} // namespace forms
} // namespace numlet
