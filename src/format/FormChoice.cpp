// The one form choice. It follows the routines' hand-overs without calling
// back: the decimal-place node may hand over to the engineering node, the
// automatic digit node to the exponent digit nodes, and every node ends in
// one leaf, a form with its digits.
#include "format/FormChoice.h"

#include "format/FixedText.h"
#include "format/Mantissa.h"
#include "format/Rounding.h"
#include "numeric/Decimal17.h"
#include "numeric/DigitWriter.h"
#include "numeric/PowerOfTen.h"
#include "numeric/ReadBack.h"
#include "numeric/Writer.h"
#include "platform/NumericLocale.h"

#include <cmath>
#include <cstring>

namespace numlet {
namespace {

// Representation 0 writes the scientific form from 1e10 on, and below 1e-5
// when it counts a negative number of places.
constexpr double kDecimalPlacesSmallExponent = 1e-5;

// A digit-counting exponent text of `total` digits fits the buffer whole when
// the sign column, a point and the longest exponent ("e-324") fit beside
// them. Such a text can lose its trailing zeros before it is written, which
// is what the trim after writing would do; a longer text is cut first.
constexpr std::int64_t kExponentTextExtra = 8;

// Every whole number below 2^32 in magnitude has its 20 lowest mantissa bits
// clear; this turns most fractions away before any comparison.
constexpr std::uint64_t kLowMantissaBits = 0xFFFFFu;

// Which decimal-place rule picks the exponent form.
enum class DecimalRule {
    kDecimalPlaces,        // representation 0's limits
    kAutomaticScientific,  // outside the fixed range: plain scientific
    kAutomaticEngineering, // outside the fixed range: engineering
    kAutomaticFixed        // the automatic choice's fixed form, whatever the range
};

// The nodes that several others end in stay out of line, for size.
#if defined(__GNUC__)
#define NUMLET_SHARED_NODE __attribute__((noinline))
#else
#define NUMLET_SHARED_NODE
#endif

FormChoice Leaf(Form form, bool trim)
{
    FormChoice c;
    c.form = form;
    c.trim = trim;
    return c;
}

// The fixed text of a value already rounded at `places` (RoundDecimals):
// straight from N where it gives the digits back, else from the conversion.
NUMLET_SHARED_NODE FormChoice FixedDecimals(const RoundedDecimals& rounded, int places, DecimalRule rule, bool trim)
{
    if (HasDirectText(places, rounded.whole)) {
        FormChoice c = Leaf(Form::kDirectFixed, trim);
        c.direct = {static_cast<std::uint64_t>(std::fabs(rounded.whole)), places, 0, '.',
                    std::signbit(rounded.value) ? '-' : ' '};
        return c;
    }
    // A rounded value of zero has digits; only the automatic choice writes a
    // point for a value that rounds to none.
    FormChoice c = Leaf(Form::kFixedDecimals, trim);
    c.digits = numeric::ToDecimalPlaces(rounded.value, places);
    c.pointWithoutDigits = rule != DecimalRule::kDecimalPlaces;
    return c;
}

// The plain scientific form at `precision` decimals (`digits` when
// negative, 6 when both are).
NUMLET_SHARED_NODE FormChoice Scientific(double value, int precision, int digits, bool trim)
{
    const int p = precision < 0 ? digits : precision;
    const std::int64_t decimals = p < 0 ? numeric::kDefaultPrecision : p;
    FormChoice c = Leaf(Form::kScientific, trim);
    c.value = value;
    c.places = p;
    // Up to 17 digits the writer takes them from the integer
    // (forms::WriteScientificText).
    c.fromInteger = std::isfinite(value) && decimals <= kScientificIntegerDecimals;
    if (!c.fromInteger) c.digits = numeric::ToSignificantDigits(value, decimals + 1);
    return c;
}

// Engineering at `precision` decimal places: above the limit the plain
// scientific form; an exponent of 0 (or no digits) the automatic choice's
// fixed text, trimmed.
NUMLET_SHARED_NODE FormChoice Engineering(double value, int precision, int digits, bool trim, std::uint32_t capacity)
{
    if (precision < 0) precision = digits;
    if (EngineeringFromInteger(value, precision, capacity)) {
        const PlacesDigits d = DigitsAtPlaces(numeric::ToDecimal17(value), precision);
        if (!HasEngineeringExponent(d)) {
            return FixedDecimals(RoundDecimals(precision, value), precision,
                                 DecimalRule::kAutomaticFixed, true);
        }
        FormChoice c = Leaf(Form::kEngineering, false);
        c.places = precision;
        c.fromInteger = true;
        c.digits.head = d.head;
        c.digits.decpt = d.decpt;
        c.digits.total = d.total;
        c.sign = std::signbit(value) ? '-' : ' ';
        return c;
    }
    if (std::fabs(value) > kEngineeringLimit) return Scientific(value, precision, digits, trim);
    if (value == 0) {
        return FixedDecimals(RoundDecimals(precision, value), precision,
                             DecimalRule::kAutomaticFixed, trim);
    }
    // The mantissa's arithmetic reads the digits from their integer; only a
    // string too long to be read back takes them as characters.
    numeric::DecimalDigits d =
        numeric::ToDecimalPlaces(value, precision, numeric::DigitText::kIntegerOnly);
    if (d.total > kReadBackDigits && precision >= 0) d = numeric::ToDecimalPlaces(value, precision);
    // Digits that would not fit `capacity` with their terminator give no text.
    if (d.total >= static_cast<std::int64_t>(capacity)) return Leaf(Form::kEmpty, false);
    if (d.total > 0) {
        if (Engineer(d.decpt).exponent != 0) {
            FormChoice c = Leaf(Form::kEngineering, true);
            c.places = precision;
            c.digits = d;
            return c;
        }
    }
    return FixedDecimals(RoundDecimals(precision, value), precision, DecimalRule::kAutomaticFixed,
                         true);
}

bool IsWholeNumber(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & kLowMantissaBits) != 0) return false;
    if (!(value >= -2147483648.0 && value <= 4294967295.0)) return false;
    return std::floor(value) == value;
}

FormChoice WholeNumber(double value, int decimals, bool trim, char sign)
{
    FormChoice c = Leaf(Form::kWholeNumber, false);
    c.value = value;
    c.sign = sign;
    c.places = !trim && decimals > 0 ? decimals : 0;
    return c;
}

// Representation 0 and the automatic choice by decimal places.
FormChoice Decimals(double value, const FormatSettings& s, DecimalRule rule, std::uint32_t capacity)
{
    if (s.wholeNumber && IsWholeNumber(value)) {
        return WholeNumber(value, s.precision, s.trim, ' ');
    }
    const int p = s.precision < 0 ? s.digits : s.precision;
    const RoundedDecimals rounded = RoundDecimals(p, value);
    const double r = rounded.value;
    const double magnitude = std::fabs(r);
    bool exponent;
    switch (rule) {
    case DecimalRule::kDecimalPlaces:
        exponent = magnitude >= kDecimalPlacesExponentFrom ||
                   (magnitude < kDecimalPlacesSmallExponent && p < 0);
        break;
    case DecimalRule::kAutomaticFixed:
        exponent = false;
        break;
    default:
        exponent = r != 0 && !InFixedRange(magnitude, s.digits);
        break;
    }
    if (exponent) {
        if (rule == DecimalRule::kAutomaticEngineering) {
            return Engineering(r, p, s.digits, s.trim, capacity);
        }
        return Scientific(r, p, s.digits, s.trim);
    }
    return FixedDecimals(rounded, p, rule, s.trim);
}

// Representation 1.
FormChoice FixedPoint(double value, const FormatSettings& s)
{
    const int p = s.precision < 0 ? s.digits : s.precision;
    if (s.wholeNumber && IsWholeNumber(value)) return WholeNumber(value, p, s.trim, '\0');
    const RoundedDecimals rounded = RoundDecimals(p, value);
    double r = rounded.value;
    if (r == 0) r = 0.0; // no "-0.00"
    const char point = platform::DecimalPoint(platform::ProcessNumericLocale());
    const int width = s.fieldWidth ? s.digits : 0;
    if (HasDirectText(p, rounded.whole)) {
        FormChoice c = Leaf(Form::kDirectFixed, s.trim);
        c.direct = {static_cast<std::uint64_t>(std::fabs(rounded.whole)), p, width, point,
                    r < 0 ? '-' : '\0'};
        return c;
    }
    FormChoice c = Leaf(Form::kFixedPoint, s.trim);
    c.value = r;
    c.places = p;
    c.point = point;
    c.width = width;
    return c;
}

// The fixed text of `count` significant digits; the integer part is always
// written in full, rounded to units.
NUMLET_SHARED_NODE FormChoice FixedDigits(double value, int count, bool trim, std::uint32_t capacity)
{
    numeric::DecimalDigits d = numeric::ToSignificantDigits(value, count);
    if (d.decpt > count) d = numeric::ToSignificantDigits(value, d.decpt);
    if (d.total >= static_cast<std::int64_t>(capacity)) return Leaf(Form::kEmpty, false);
    FormChoice c = Leaf(Form::kFixedDigits, trim);
    c.digits = d;
    return c;
}

bool FitsWhole(const numeric::DecimalDigits& d, std::uint32_t capacity)
{
    return d.total + kExponentTextExtra <= static_cast<std::int64_t>(capacity);
}

NUMLET_SHARED_NODE FormChoice ScientificDigits(double value, int count, int digits, bool trim, std::uint32_t capacity)
{
    if (count < 1) count = 1;
    if (!std::isfinite(value)) return Scientific(value, count, digits, trim);
    if (value == 0) return FixedDigits(value, count, trim, capacity);
    const numeric::DecimalDigits d = numeric::ToSignificantDigits(value, count);
    if (d.total >= static_cast<std::int64_t>(capacity)) return Leaf(Form::kEmpty, false);
    const int exponent = d.decpt >= 1 ? d.decpt - 1 : 1 - d.decpt;
    if (exponent == 0) return FixedDigits(value, count, trim, capacity);
    FormChoice c = Leaf(Form::kScientificDigits, false);
    c.fitsWhole = FitsWhole(d, capacity);
    c.trim = !c.fitsWhole;
    c.digits = d;
    return c;
}

NUMLET_SHARED_NODE FormChoice EngineeringDigits(double value, int count, int digits, bool trim, std::uint32_t capacity)
{
    if (count < 1) count = 1;
    if (value == 0) return FixedDigits(value, count, trim, capacity);
    if (!std::isfinite(value)) return Scientific(value, count, digits, trim);
    const numeric::DecimalDigits d = numeric::ToSignificantDigits(value, count);
    if (d.total >= static_cast<std::int64_t>(capacity)) return Leaf(Form::kEmpty, false);
    const EngineeringStep step = Engineer(d.decpt);
    if (step.exponent == 0) return FixedDigits(value, count, true, capacity);
    FormChoice c = Leaf(Form::kEngineeringDigits, false);
    c.digits = d;
    c.fitsWhole = MantissaFromDigits(step, d.total) && FitsWhole(d, capacity);
    c.trim = !c.fitsWhole;
    return c;
}

// The automatic choice by significant digits.
FormChoice AutomaticDigits(double value, const FormatSettings& s, std::uint32_t capacity)
{
    const int count = s.precision < 1 ? 1 : s.precision;
    if (!s.fixedOnly && value != 0 && !InFixedRange(std::fabs(value), s.digits)) {
        if (s.engineering) return EngineeringDigits(value, count, s.digits, s.trim, capacity);
        return ScientificDigits(value, count, s.digits, s.trim, capacity);
    }
    return FixedDigits(value, count, s.trim, capacity);
}

} // namespace

EngineeringStep Engineer(int decpt)
{
    static constexpr double kScales[3] = {1.0, 10.0, 100.0};
    const int shift = EngineeringShift(decpt);
    const int exponent = decpt - 1 - shift;
    if (exponent < 0) return {kScales[shift], shift, -exponent, "e-"};
    return {kScales[shift], shift, exponent, "e+"};
}

FormChoice ChooseNumericForm(double value, const FormatSettings& s, std::uint32_t capacity)
{
    // The nodes below give the same direct texts as ChooseDirectFixed,
    // which the buffer exports try first.
    switch (s.representation) {
    case eRepDecimalPlaces:
        return Decimals(value, s, DecimalRule::kDecimalPlaces, capacity);
    case eRepFixedPoint:
        return FixedPoint(value, s);
    case eRepScientific:
        if (s.alwaysExponent) {
            if (s.significant && s.engineering) {
                return EngineeringDigits(value, s.precision, s.digits, s.trim, capacity);
            }
            if (s.significant) return ScientificDigits(value, s.precision, s.digits, s.trim, capacity);
            if (s.engineering) return Engineering(value, s.precision, s.digits, s.trim, capacity);
            return Scientific(value, s.precision, s.digits, s.trim);
        }
        if (s.significant) return AutomaticDigits(value, s, capacity);
        if (s.fixedOnly) return Decimals(value, s, DecimalRule::kAutomaticFixed, capacity);
        return Decimals(value, s,
                        s.engineering ? DecimalRule::kAutomaticEngineering
                                      : DecimalRule::kAutomaticScientific,
                        capacity);
    default:
        return Leaf(Form::kNone, false);
    }
}

bool ChooseWholeNumber(double value, int decimals, bool trim, char sign, FormChoice* choice)
{
    if (!IsWholeNumber(value)) return false;
    *choice = WholeNumber(value, decimals, trim, sign);
    return true;
}

} // namespace numlet
