// The writers, one per form: each lays out the digits its FormChoice holds
// (a conversion, or the direct whole number N) into the writer, and calls
// no other form.
#ifndef NUMLET_FORMAT_FORMS_FORMS_H
#define NUMLET_FORMAT_FORMS_FORMS_H

#include "format/FixedText.h"
#include "format/FormChoice.h"
#include "numeric/Writer.h"

#include "numeric/DigitWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace numlet::forms {

void WriteWholeNumber(numeric::BoundedWriter& out, const FormChoice& c);
void WriteDirectFixed(numeric::BoundedWriter& out, const DirectFixed& d);
// The direct text at the start of `text` (`capacity` bytes, at least
// NUMLET_MIN_BUFFER_SIZE), terminated; returns its length. Without a field
// the text is short and `capacity` far above it: one fixed-size writer.
inline std::size_t WriteDirectFixedText(char* text, std::uint32_t capacity, const DirectFixed& d)
{
    if (d.width == 0) {
        if (IsShortScaledWhole(d.whole, d.places)) {
            return WriteShortScaledWholeText(text, static_cast<std::uint32_t>(d.whole), d.places,
                                             d.point, d.sign);
        }
        return WriteScaledWholeText(text, d.whole, d.places, d.point, d.sign);
    }
    numeric::BoundedWriter out(text, capacity);
    WriteDirectFixed(out, d);
    return out.Finish();
}
void WriteFixedDecimals(numeric::BoundedWriter& out, const FormChoice& c);
void WriteFixedPoint(numeric::BoundedWriter& out, const FormChoice& c);
void WriteScientific(numeric::BoundedWriter& out, const FormChoice& c);
void WriteEngineering(numeric::BoundedWriter& out, const FormChoice& c);

// The room the two texts below need at `out`: they are short, and their
// digits are stored in words of eight, past the end of the text.
inline constexpr std::size_t kExponentTextRoom = 48;
// The plain scientific text of a finite `value` from its 17-digit integer
// `n` at `decimals` (0 to kScientificIntegerDecimals), with `point`: the sign
// column, one digit, the point and the decimals, and the exponent unless it
// is 0; terminated, its length returned.
std::size_t WriteScientificText(char* out, double value, numeric::Decimal17 n, int decimals,
                                char point);
// `sign` ('-' or ' '), whole / 10^places with the point '.' without the
// trailing zeros of its decimals (and without the point when none is left,
// as TrimZeros leaves the full text), then the exponent unless it is 0, at
// `out` (kExponentTextRoom bytes); terminated, its length returned. `whole`
// is below 10^15, `places` 0 to 9.
std::size_t WriteTrimmedMantissa(char* out, std::uint64_t whole, int places, char sign,
                                 int exponent);

// The engineering text of digits at `precision` places for which
// HasEngineeringExponent holds, behind `sign` ('-' or ' '): the
// mantissa (Engineering.cpp), with the point '.' and without trailing
// zeros, then the exponent; terminated, its length returned.
std::size_t WriteEngineeringInteger(char* out, PlacesDigits d, int precision, char sign);
// Representation 2 of a finite `value` at `count` (1 to kSignificantDigits)
// significant digits, without their trailing zeros, straight into `text`:
// terminated, its length returned. Zero is "0." with `pointWithoutDigits`,
// else "0", a whole number written without its point. `text` holds
// kSignificantTextRoom bytes (the text is at most 24; the digits are copied
// in fixed-size pieces).
inline constexpr std::size_t kSignificantTextRoom = 48;
std::size_t WriteSignificantValue(char* text, double value, int count, bool pointWithoutDigits);
void WriteScientificDigits(numeric::BoundedWriter& out, const FormChoice& c);
void WriteEngineeringDigits(numeric::BoundedWriter& out, const FormChoice& c);
void WriteFixedDigits(numeric::BoundedWriter& out, const FormChoice& c);

// Representation 2's layout of `count` digits with `decpt` digits before
// the point: plain up to three zeros past the digits, else "d.ddde-N".
void WriteSignificantText(numeric::BoundedWriter& out, const char* digits, int count, int decpt,
                          bool negative);

// "e" and the exponent's sign.
inline constexpr std::size_t kExponentPrefixLength = 2;

// "e", `sign` and the exponent's magnitude (at most 999, no leading zeros)
// at `out`, from the digit-pair table; returns the end. Needs five bytes.
inline char* WriteExponentText(char* out, char sign, unsigned magnitude)
{
    out[0] = 'e';
    out[1] = sign;
    char* q = out + kExponentPrefixLength;
    if (magnitude >= 100) {
        *q++ = static_cast<char>('0' + magnitude / 100);
        magnitude %= 100;
        std::memcpy(q, numeric::kDigitPairs + 2 * magnitude, 2);
        return q + 2;
    }
    if (magnitude >= 10) {
        std::memcpy(q, numeric::kDigitPairs + 2 * magnitude, 2);
        return q + 2;
    }
    *q = static_cast<char>('0' + magnitude);
    return q + 1;
}

// "e", the sign and the magnitude of an exponent that is not 0.
inline char* WriteSignedExponentText(char* out, int exponent)
{
    return WriteExponentText(out, exponent < 0 ? '-' : '+',
                             static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
}

// "e+" or "e-" (`prefix`) and the exponent's magnitude, in one piece.
inline void WriteExponent(numeric::BoundedWriter& out, const char* prefix, unsigned magnitude)
{
    char text[kExponentPrefixLength + 3];
    out.Put(text, static_cast<std::size_t>(WriteExponentText(text, prefix[1], magnitude) - text));
}

// The sign column of the exponent forms.
inline char SignColumn(bool negative) { return negative ? '-' : ' '; }

// The digits of a non-zero conversion up to its last non-zero one.
inline int DigitsShown(const numeric::DecimalDigits& d)
{
    int shown = d.stored;
    while (shown > 1 && d.digit[shown - 1] == '0') --shown;
    return shown;
}

} // namespace numlet::forms

#endif
