/*
 * Rounds a value to a number of decimal places and writes it as plain, fixed-point or scientific
 * text. The plain forms let the rounded value decide between fixed digits and an exponent; the
 * fixed-point form makes no such choice but can pad to a field width. In each form digits replaces
 * a negative precision. Short plain and fixed-point results are written straight from an integer,
 * the others through a bounded writer.
 */
#include "format/FixedText.h"
#include "format/Item.h"
#include "format/Rounding.h"
#include "platform/NumericLocale.h"

#include <cmath>
#include <cstring>

namespace numlet {
namespace {

// Representation 0 writes the scientific form from 1e10 on, and below 1e-5
// when it counts a negative number of places.
constexpr double kDecimalPlacesSmallExponent = 1e-5;

} // namespace

// Shared body of the two plain forms, which differ only in the rule they pass. The whole-number
// text is tried first, with the precision as given and not yet replaced by digits; on success
// nothing else runs.
void QINumletItem_c::FormatDecimals(double value, int precision, int digits,
                                    bool trim, bool wholeNumber, DecimalRule rule)
{
    if (wholeNumber && TryWholeNumber(precision, trim, arg::kSignColumn, value)) return;
    const int p = precision < 0 ? digits : precision;
    // Rounding comes before the choice of notation so that the limits see the number to be
    // printed: 9999999999.999 at 2 places becomes 1e10 and takes the exponent form of
    // representation 0.
    const RoundedDecimals rounded = RoundDecimals(p, value);
    const double r = rounded.value;
    const double magnitude = std::fabs(r);
    // Zero stays fixed under the automatic rule. Without that rule the small limit counts only
    // when precision and digits are both negative, since p is negative only then.
    const bool exponent = rule.automatic
        ? !rule.forceFixed && r != 0 && !InFixedRange(magnitude, digits)
        : magnitude >= kDecimalPlacesExponentFrom ||
              (magnitude < kDecimalPlacesSmallExponent && p < 0);
    if (exponent) {
        if (rule.engineering) {
            FormatEngineering(r, p, digits, trim);
        } else {
            FormatScientific(r, p, digits, trim);
        }
        return;
    }
    // The integer counts units of the last place: 12.34 at 2 places is 1234, with the point set
    // before the last two digits. The sign bit is tested, so a negative zero shows its minus here.
    if (HasDirectText(p, rounded.whole)) {
        // `capacity` is far above the longest such text.
        length = static_cast<std::uint32_t>(WriteScaledWholeText(
            text, static_cast<std::uint64_t>(std::fabs(rounded.whole)), p, '.',
            std::signbit(r) ? '-' : ' '));
    } else {
        // A rounded value of zero has digits; only the automatic choice
        // writes a point for a value that rounds to none.
        numeric::BoundedWriter out = Writer();
        WriteFixedText(out, numeric::ToDecimalPlaces(r, p), rule.automatic);
        Finish(out);
    }
    if (trim) TrimText();
}

void QINumletItem_c::FormatDecimalPlaces(double value, int precision,
                                         int digits, bool trim,
                                         bool wholeNumber)
{
    FormatDecimals(value, precision, digits, trim, wholeNumber, {false, false, false});
}

// FormatEngineering calls back here with forceFixed when it has no exponent to write, which keeps
// the two from calling each other endlessly.
void QINumletItem_c::FormatAutoDecimals(double value, int precision,
                                        int digits, bool trim,
                                        bool wholeNumber, bool engineering,
                                        bool forceFixed)
{
    FormatDecimals(value, precision, digits, trim, wholeNumber, {true, engineering, forceFixed});
}

// digits has two jobs: the number of decimals when precision is negative and, with fieldWidth, the
// width.
void QINumletItem_c::FormatFixedPoint(double value, int precision, int digits,
                                      bool trim, bool wholeNumber,
                                      bool fieldWidth)
{
    const int p = precision < 0 ? digits : precision;
    if (wholeNumber && TryWholeNumber(p, trim, arg::kNoSignColumn, value)) return;
    const RoundedDecimals rounded = RoundDecimals(p, value);
    double r = rounded.value;
    if (r == 0) r = 0.0; // no "-0.00"
    const char point = platform::DecimalPoint(platform::ProcessNumericLocale());
    const bool direct = HasDirectText(p, rounded.whole);
    const std::uint64_t whole = direct ? static_cast<std::uint64_t>(std::fabs(rounded.whole)) : 0;
    const char sign = r < 0 ? '-' : '\0';
    if (direct && !fieldWidth) {
        length = static_cast<std::uint32_t>(WriteScaledWholeText(text, whole, p, point, sign));
    } else {
        numeric::BoundedWriter out = Writer();
        if (direct) {
            char work[kShortTextRoom];
            const char* start = ScaledWholeTextBefore(work + sizeof work, whole, p, point, sign);
            const std::int64_t n = work + sizeof work - start;
            // 12.34 has n = 5, so a width of 8 puts three spaces before it and -8 three after it.
            // In 64 bits even the smallest int can be negated.
            const std::int64_t width = digits;
            if (width > n) out.Repeat(' ', width - n);
            out.Put(start, static_cast<std::size_t>(n));
            if (-width > n) out.Repeat(' ', -width - n);
        } else if (fieldWidth) {
            out.Fixed(r, digits, p, point);
        } else {
            out.Fixed(r, p, point);
        }
        Finish(out);
    }
    if (trim) TrimText();
}

// 12345 at 2 decimals asks for three significant digits, gets 123 with decpt 5, and ends as
// 1.23e+4 behind a space for the sign.
void QINumletItem_c::FormatScientific(double value, int precision, int digits,
                                      bool trim)
{
    const int p = precision < 0 ? digits : precision;
    const std::int64_t decimals = p < 0 ? 6 : p;
    numeric::BoundedWriter out = Writer();
    if (!(value < 0)) out.Char(' ');
    const numeric::DecimalDigits d = numeric::ToSignificantDigits(value, decimals + 1);
    if (!d.finite) {
        out.Text(numeric::SpecialText(d));
        Finish(out);
        if (trim) TrimText();
        return;
    }
    if (d.negative) out.Char('-');
    out.Char(d.At(0));
    if (decimals > 0) out.Char(platform::CurrentDecimalPoint()).Digits(d, 1, decimals);

    // The exponent as "%e" prints it, "e", sign and at least two digits, but
    // without its leading zeros, and none at all for an exponent of 0. When
    // that print is cut short, what is left of it goes the same way.
    const int exponent = value == 0 ? 0 : d.decpt - 1;
    if (exponent != 0) {
        const unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
        const int magnitudeDigits = numeric::DigitCount(magnitude);
        char printed[16];
        printed[0] = 'e';
        printed[1] = exponent < 0 ? '-' : '+';
        const int printedDigits = magnitudeDigits < 2 ? 2 : magnitudeDigits;
        numeric::WriteDigits(printed + 2, magnitude, printedDigits);
        const std::size_t printedLength = 2 + static_cast<std::size_t>(printedDigits);
        // Exponent 4 prints as "e+04", with one zero to drop. If only three characters fit, no
        // digit would be left, so the exponent is omitted entirely instead of ending in "e+".
        const std::size_t kept = printedLength < out.Room() ? printedLength : out.Room();
        const std::size_t zeros = static_cast<std::size_t>(printedDigits - magnitudeDigits);
        if (kept > 2 + zeros) {
            out.Put(printed, 2).Put(printed + 2 + zeros, kept - 2 - zeros);
        }
    }
    Finish(out);
    if (trim) TrimText();
}

} // namespace numlet
