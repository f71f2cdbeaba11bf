// The form choice: from the value and the settings to the one form that
// writes the text, with the digits that form lays out. Every range test of
// the representations and every hand-over between their routines is made
// here (FormChoice.cpp); the writers in forms/ only lay out.
#ifndef NUMLET_FORMAT_FORMCHOICE_H
#define NUMLET_FORMAT_FORMCHOICE_H

#include "format/FixedText.h"
#include "format/Rounding.h"
#include "format/Settings.h"
#include "numeric/Digits.h"
#include "platform/NumericLocale.h"

#include <cmath>
#include <cstdint>

namespace numlet {

enum class Form {
    kNone,             // no text at all (the caller gets null)
    kEmpty,            // the empty text: the digits would not fit
    kWholeNumber,      // a whole value written as an integer
    kDirectFixed,      // decimals straight from the rounded whole number N
    kFixedDecimals,    // decimals from the digit conversion of the rounded value
    kFixedPoint,       // representation 1 through the printf-style writer
    kScientific,       // the plain scientific form ("%e" without leading exponent zeros)
    kEngineering,      // exponent a multiple of 3, counting decimal places
    kSignificant,      // representation 2: significant digits, printf "%g"-like
    kScientificDigits, // one integer digit, counting significant digits
    kEngineeringDigits,// exponent a multiple of 3, counting significant digits
    kFixedDigits       // the fixed text of significant digits
};

// Exponent position of the engineering step: the mantissa's scale (1, 10 or
// 100, as a shift of the point by 0, 1 or 2 places), the exponent (a multiple
// of 3) and its suffix.
struct EngineeringStep {
    double scale;
    int shift;
    int exponent;
    const char* suffix;
};

EngineeringStep Engineer(int decpt);

// The direct fixed text: N = value * 10^places rounded, written with its
// point, behind `sign` ('-', ' ' or nothing: '\0'), in a field of `width`
// (0: none; negative: left-aligned).
struct DirectFixed {
    std::uint64_t whole;
    int places;
    int width;
    char point;
    char sign;
};

// Which form, and what it writes. Fields a form does not use stay zero.
struct FormChoice {
    Form form = Form::kNone;
    // The trailing zeros of the written text go (requiring a point).
    bool trim = false;
    // kWholeNumber: the whole value; kFixedPoint: the rounded value;
    // kScientific: the value (its sign column); kSignificant: the value.
    double value = 0;
    DirectFixed direct{}; // kDirectFixed
    // Decimals (kFixedPoint, kEngineering, kScientific),
    // zeros after the point (kWholeNumber), digits kept (kSignificant).
    int places = 0;
    // Field width of kFixedPoint (0: none).
    int width = 0;
    char point = '.';
    // kWholeNumber: ' ' for a sign column, else '\0'.
    char sign = '\0';
    // kFixedDecimals: "0." also for a value that rounds to no digits.
    bool pointWithoutDigits = false;
    // kScientificDigits and kEngineeringDigits: the text fits the buffer
    // whole, so it can drop its trailing zeros before it is written.
    bool fitsWhole = false;
    // kScientific: `digits` holds its integer only (`head`), for a text of
    // at most kSignificantDigits digits.
    bool fromInteger = false;
    EngineeringStep step{};
    numeric::DecimalDigits digits{};
};

// Representation 2's count of significant digits to convert for `value`
// at the setting `count`: 0 (no text) for infinities and NaN and for a
// count of 0; the default for a negative one. Digits past the 17th are
// zeros, which the writer drops.
inline int SignificantCount(double value, int count)
{
    if (!std::isfinite(value)) return 0;
    const int n = count < 0 ? kDefaultSignificantDigits : count;
    return n < numeric::kSignificantDigits ? n : numeric::kSignificantDigits;
}

// The choice for one call into a text of `capacity` bytes.
FormChoice ChooseForm(double value, const FormatSettings& settings, std::uint32_t capacity);

// The whole-number form, when `value` is a whole number from -2^31 to
// 2^32 - 1: with `sign` (' ' or '\0') in front of a value not below zero and,
// unless `trim`, `decimals` zeros (at most 20) after a point.
bool ChooseWholeNumber(double value, int decimals, bool trim, char sign, FormChoice* choice);

// The first step of the choice, which the buffer exports take on its own:
// decimal places (representation 0, 1, and 3's automatic choice by decimal
// places) at 0 to kDirectPlaces places where the value is not tried as a
// whole number and stays in the fixed range, with a direct text. False when
// the rest of the choice decides.
inline bool ChooseDirectFixed(double value, const FormatSettings& s, DirectFixed* direct)
{
    const bool decimals = s.representation == eRepDecimalPlaces ||
                          s.representation == eRepFixedPoint ||
                          (s.representation == eRepScientific && !s.alwaysExponent &&
                           !s.significant && !s.fixedOnly);
    if (!decimals || s.wholeNumber) return false;
    const int p = s.precision < 0 ? s.digits : s.precision;
    if (p < 0 || p > kDirectPlaces) return false;
    const RoundedDecimals rounded = RoundDecimals(p, value);
    if (!(std::fabs(rounded.whole) < kDirectLimit)) return false;
    const double r = rounded.value;
    direct->whole = static_cast<std::uint64_t>(std::fabs(rounded.whole));
    direct->places = p;
    direct->width = 0;
    direct->point = '.';
    direct->sign = std::signbit(r) ? '-' : ' ';
    switch (s.representation) {
    case eRepDecimalPlaces:
        // From kDecimalPlacesExponentFrom on the plain scientific form.
        return std::fabs(r) < kDecimalPlacesExponentFrom;
    case eRepFixedPoint:
        // No sign column, and no "-0.00".
        direct->point = platform::DecimalPoint(platform::ProcessNumericLocale());
        direct->sign = r < 0 ? '-' : '\0';
        direct->width = s.fieldWidth ? s.digits : 0;
        return true;
    default: // the automatic choice
        return r == 0 || InFixedRange(std::fabs(r), s.digits);
    }
}

} // namespace numlet

#endif
