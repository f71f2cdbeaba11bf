/*
 * Writes whole / 10^places as decimal text by integer arithmetic alone. WriteScaledWholeText keeps
 * all the decimals and hands short values to the short writer. WriteTrimmedMantissa drops trailing
 * zeros and appends an exponent, going through the first for long values. WriteDirectFixed puts
 * field padding around the full text. The buffers need spare room, since digits are stored in
 * fixed-size blocks that can reach past the end of the text.
 */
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
    // With a '\0' sign q stays put, and the first digit overwrites that byte.
    q += sign != '\0' ? 1 : 0;
    // Splits the value at the point: 123456789 at 2 places gives integer 1234567 and fraction 89.
    // With at most 9 places the fraction stays below 10^9 and fits 32 bits.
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
            // Scaled up to eight digits to keep leading zeros: 5 at 2 places is written as
            // 05000000, and advancing q by 2 keeps "05".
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
namespace {

// WriteTrimmedMantissa beyond eight digits, or at eight or nine places.
#if defined(__GNUC__)
__attribute__((noinline, cold))
#endif
std::size_t WriteLongTrimmedMantissa(char* out, std::uint64_t whole, int places, char sign,
                                     int exponent)
{
    // Trimmed before writing, so places reaches 0 when no decimal is left and no point is written.
    DropTrailingZeros(&whole, &places);
    char* q = out + WriteScaledWholeText(out, whole, places, '.', sign);
    if (exponent != 0) q = WriteSignedExponentText(q, exponent);
    *q = '\0';
    return static_cast<std::size_t>(q - out);
}

} // namespace

std::size_t WriteTrimmedMantissa(char* out, std::uint64_t whole, int places, char sign,
                                 int exponent)
{
    if (!IsShortScaledWhole(whole, places)) {
        return WriteLongTrimmedMantissa(out, whole, places, sign, exponent);
    }
    // As WriteShortScaledWholeText lays the digits out: digit i of the text
    // in byte i of one block of lanes (four of them from the pair table for
    // a short text), the last `places` of them decimals. The decimals end at
    // the last digit that is not zero, the highest byte that is not (none
    // for a zero whole).
    char* q = out;
    *q++ = sign;
    constexpr std::uint64_t kFourDigitLimit = 10000;
    int width = 8;
    std::uint64_t lanes;
    if (whole < kFourDigitLimit && places < 4) {
        width = 4;
        lanes = numeric::FourDigitText(static_cast<std::uint32_t>(whole)) -
                static_cast<std::uint32_t>(numeric::kAsciiZeros);
    } else {
        lanes = numeric::EightDigitLanes(static_cast<std::uint32_t>(whole));
    }
    const unsigned lead =
        static_cast<unsigned>(numeric::LeadingZeroDigitBits(lanes | (1ull << 63))) / 8;
    int shown = width - static_cast<int>(lead);
    // Keeps at least one integer digit: 5 at 2 places has one digit, is widened to three and gives
    // "0.05".
    if (shown < places + 1) shown = places + 1;
    const std::uint64_t digits = lanes >> (8 * (width - shown));
    const int integerDigits = shown - places;
    const int last = digits == 0 ? 0 : 7 - numeric::LeadingZeroBytes(digits);
    const std::uint64_t text = digits + numeric::kAsciiZeros;
    numeric::StoreBytes(q, text);
    q += integerDigits;
    // 1250 at 3 places has its last non-zero digit at index 2, past its one integer digit, and
    // gives "1.25". As last is at most 7, the shift below stays under 64 bits.
    if (last >= integerDigits) {
        *q = '.';
        numeric::StoreBytes(q + 1, text >> (8 * integerDigits));
        q += 1 + last + 1 - integerDigits;
    }
    if (exponent != 0) q = WriteSignedExponentText(q, exponent);
    *q = '\0';
    return static_cast<std::size_t>(q - out);
}

void WriteDirectFixed(numeric::BoundedWriter& out, const DirectFixed& d)
{
    char work[kShortTextRoom];
    const std::int64_t n =
        static_cast<std::int64_t>(WriteScaledWholeText(work, d.whole, d.places, d.point, d.sign));
    const std::int64_t width = d.width;
    // A positive width pads on the left, a negative one on the right: five characters at width -8
    // get three spaces behind them.
    if (width > n) out.Repeat(' ', width - n);
    out.Put(work, static_cast<std::size_t>(n));
    if (-width > n) out.Repeat(' ', -width - n);
}

} // namespace forms
} // namespace numlet
