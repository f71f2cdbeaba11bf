#include "format/FixedText.h"
#include "format/forms/Forms.h"

#include <cstdint>

namespace numlet {

std::size_t WriteScaledWholeText(char* out, std::uint64_t whole, int places, char point,
                                        char sign)
{
    constexpr std::uint64_t kBlock = 100000000u; // 10^8
    char* q = out;
    *q = sign;
    q += sign != '\0' ? 1 : 0;
    if (whole < kBlock && places < 8) {
        // At most eight digits in all: one block, cut at its first digit
        // shown, and stored a second time one place on, behind the point.
        const std::uint64_t lanes = numeric::EightDigitLanes(static_cast<std::uint32_t>(whole));
        int shown = lanes == 0 ? 1 : 8 - numeric::LeadingZeroDigitBits(lanes) / 8;
        if (shown < places + 1) shown = places + 1;
        const std::uint64_t digits = (lanes + numeric::kAsciiZeros) >> (8 * (8 - shown));
        const int integerDigits = shown - places;
        numeric::StoreBytes(q, digits);
        if (places > 0) {
            q[integerDigits] = point;
            numeric::StoreBytes(q + integerDigits + 1, digits >> (8 * integerDigits));
            ++q;
        }
        q += shown;
        *q = '\0';
        return static_cast<std::size_t>(q - out);
    }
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
