// Decimal digit conversions of doubles, the same on every platform.
//
// Rule set: the magnitude is first taken to 17 significant digits, correctly
// rounded (ties to even); a shorter result is cut from those 17 digits and
// rounded half up on the first digit dropped; digits beyond the 17th
// significant digit are "0". `decpt` counts the digits before the point (0
// or negative below 1); a carry into a new leading digit raises it by one.
// The sign is the value's sign bit, so -0.0 is negative.
//
// Infinities and NaN convert to the digit string "inf" or "nan" with
// `decpt` 3, so that a text assembled from digits and `decpt` reads "inf".
#ifndef NUMLET_NUMERIC_DIGITS_H
#define NUMLET_NUMERIC_DIGITS_H

#include "numeric/DigitWriter.h"

#include <cstddef>
#include <cstdint>

namespace numlet::numeric {

// A rounded digit string held in compact form: `total` digits, of which the
// first `stored` are in `digit` and the rest are "0". Digits past the 17th
// significant one are always zeros, so no conversion needs more storage.
struct DecimalDigits {
    char digit[kSignificantDigits + 1];
    std::uint64_t head; // the stored digits as an integer (finite values)
    int stored;         // digits kept in `digit` (at most kSignificantDigits)
    std::int64_t total; // digits the conversion delivers
    int decpt;
    bool negative;
    bool finite;

    char At(std::int64_t i) const { return i < stored ? digit[i] : '0'; }
};

// "inf", "-inf", "nan" or "-nan" for a conversion of a non-finite value.
inline const char* SpecialText(const DecimalDigits& d)
{
    const bool nan = d.digit[0] == 'n';
    if (d.negative) return nan ? "-nan" : "-inf";
    return nan ? "nan" : "inf";
}

// Whether a conversion writes its stored digits as characters into `digit`
// or gives them as the integer `head` only (for a writer that takes them
// from the integer).
enum class DigitText { kCharacters, kIntegerOnly };

// The digits of |value| rounded to `places` decimal places, from the first
// significant digit on: decpt + places digits (one more after a carry into
// a new leading digit). Zero gives max(places, 0) zeros and decpt 0; a value
// below half a unit of the last place gives no digits and decpt -places.
DecimalDigits ToDecimalPlaces(double value, std::int64_t places,
                              DigitText text = DigitText::kCharacters);

// Exactly `count` significant digits of |value| (none when count <= 0);
// zero gives `count` zeros and decpt 0.
DecimalDigits ToSignificantDigits(double value, std::int64_t count,
                                  DigitText text = DigitText::kCharacters);

// Cuts a finite, non-zero conversion to its first `keep` (>= 1) digits,
// rounded half up on the first digit dropped; a carry into a new leading
// digit leaves "1". Digits past the stored ones are zeros, so a `keep` at or
// beyond them changes nothing. `total` and `decpt` stay. Returns whether it
// carried.
bool KeepLeadingDigits(DecimalDigits& d, std::int64_t keep);

} // namespace numlet::numeric

#endif
