// The fixed texts that the decimal-place forms build: sign column, integer
// digits, point and decimals.
#ifndef NUMLET_FORMAT_FIXEDTEXT_H
#define NUMLET_FORMAT_FIXEDTEXT_H

#include "numeric/DigitWriter.h"
#include "numeric/Digits.h"
#include "numeric/PowerOfTen.h"
#include "numeric/Writer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace numlet {

// The fixed form of the automatic choice applies when
// 10^-(digits / 2) <= magnitude < 10^digits; a digits setting of 0 or below
// gives an empty range, and NaN fails.
inline bool InFixedRange(double magnitude, int digits)
{
    const int half = digits / 2;
    return numeric::PowerOfTen(-static_cast<long long>(half)) <= magnitude &&
           magnitude < numeric::PowerOfTen(digits);
}

// From a conversion to decimal places: `d` holds decpt + places digits.
// Below 1 the text is "0", then, when there are digits (or
// `pointWithoutDigits` and decpt < 0), "." followed by -decpt zeros and the
// digits. A conversion at negative places shows its rounded value in full,
// without a point.
inline void WriteFixedText(numeric::BoundedWriter& out,
                           const numeric::DecimalDigits& d,
                           bool pointWithoutDigits)
{
    out.Char(d.negative ? '-' : ' ');
    if (d.decpt > 0) {
        out.Digits(d, 0, d.decpt);
        if (d.total > d.decpt) out.Char('.').Digits(d, d.decpt, d.total - d.decpt);
        return;
    }
    out.Char('0');
    if (d.total > 0 || (pointWithoutDigits && d.decpt != 0)) {
        out.Char('.').Repeat('0', -static_cast<std::int64_t>(d.decpt)).Digits(d, 0, d.total);
    }
}

// Removes the trailing zeros of the first digit run after the point (or of
// the text's leading digit run when it has no point, unless `requirePoint`),
// and the point when no decimal is left; what follows the run (an exponent)
// moves up, terminator included. Returns the new length.
inline std::size_t TrimZeros(char* text, std::size_t length, bool requirePoint)
{
    char* const last = text + length;
    char* point = static_cast<char*>(std::memchr(text, '.', length));
    if (point == nullptr && requirePoint) return length;
    char* run = point != nullptr ? point + 1 : text;
    char* end = run;
    while (end < last && *end >= '0' && *end <= '9') ++end;
    char* cut = end;
    while (cut > run && cut[-1] == '0') --cut;
    if (cut == run) cut = point != nullptr ? point : text;
    if (cut == end) return length;
    std::memmove(cut, end, static_cast<std::size_t>(last - end) + 1);
    return length - static_cast<std::size_t>(end - cut);
}

// Drops the trailing zeros of whole / 10^places: its text (with the point
// '.') then reads as TrimZeros leaves the full one.
inline void DropTrailingZeros(std::uint64_t* whole, int* places)
{
    for (; *places > 0 && *whole % 10 == 0; --*places) *whole /= 10;
}

// The text of whole / 10^places at `places` decimals (0 to 9; `whole`
// below 10^15): at least one integer digit, then `point` and the decimals,
// with `sign` in front unless it is '\0', terminated at `out`. Returns the
// length, at most 26. `out` needs kShortTextRoom bytes: the digits are
// stored in words of eight, past the end of the text.
//
// No division per digit pair: the integer part is one or two blocks of
// eight digits (numeric::EightDigitLanes), and up to eight decimals are one
// block, F * 10^(8 - places), of which the first `places` are F's.
inline constexpr std::size_t kShortTextRoom = 40;
std::size_t WriteScaledWholeText(char* out, std::uint64_t whole, int places, char point,
                                 char sign);

// WriteScaledWholeText's common case, inline: at most eight digits in all
// (whole below 10^8, places below 8) are one block of lanes, cut at its
// first digit shown and stored a second time one place on, behind the point.
inline constexpr std::uint64_t kShortScaledLimit = 100000000u; // 10^8
inline bool IsShortScaledWhole(std::uint64_t whole, int places)
{
    return whole < kShortScaledLimit && static_cast<unsigned>(places) < 8;
}

inline std::size_t WriteShortScaledWholeText(char* out, std::uint32_t whole, int places,
                                             char point, char sign)
{
    char* q = out;
    *q = sign;
    q += sign != '\0' ? 1 : 0;
    const std::uint64_t lanes = numeric::EightDigitLanes(whole);
    // The top lane holds a digit, below 2^7: its bit 63 only counts for a
    // zero, which shows one digit.
    const unsigned lead =
        static_cast<unsigned>(numeric::LeadingZeroDigitBits(lanes | (1ull << 63))) / 8;
    int shown = 8 - static_cast<int>(lead);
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

} // namespace numlet

#endif
