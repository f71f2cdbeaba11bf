// The form choice: from the value and the settings to the one form that
// writes the text, with the digits that form lays out. Every range test of
// the representations and every hand-over between their routines is made
// here (FormChoice.cpp); the writers in forms/ only lay out.
#ifndef NUMLET_FORMAT_FORMCHOICE_H
#define NUMLET_FORMAT_FORMCHOICE_H

#include "format/Settings.h"
#include "numeric/Digits.h"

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

// Which form, and what it writes. Fields a form does not use stay zero.
struct FormChoice {
    Form form = Form::kNone;
    // The trailing zeros of the written text go (requiring a point).
    bool trim = false;
    // kWholeNumber: the whole value; kFixedPoint: the rounded value;
    // kScientific: the value (its sign column).
    double value = 0;
    // kDirectFixed: N, the value times 10^places rounded.
    std::uint64_t whole = 0;
    // Decimals (kDirectFixed, kFixedPoint, kEngineering, kScientific),
    // zeros after the point (kWholeNumber), digits kept (kSignificant).
    int places = 0;
    // Field width of kDirectFixed and kFixedPoint (0: none).
    int width = 0;
    char point = '.';
    // kDirectFixed: '-', ' ' or nothing ('\0'); kWholeNumber: ' ' for a
    // sign column, else '\0'.
    char sign = '\0';
    // kFixedDecimals: "0." also for a value that rounds to no digits.
    bool pointWithoutDigits = false;
    // kScientificDigits and kEngineeringDigits: the text fits the buffer
    // whole, so it can drop its trailing zeros before it is written.
    bool fitsWhole = false;
    EngineeringStep step{};
    numeric::DecimalDigits digits{};
};

// The choice for one call into a text of `capacity` bytes.
FormChoice ChooseForm(double value, const FormatSettings& settings, std::uint32_t capacity);

// The whole-number form, when `value` is a whole number from -2^31 to
// 2^32 - 1: with `sign` (' ' or '\0') in front of a value not below zero and,
// unless `trim`, `decimals` zeros (at most 20) after a point.
bool ChooseWholeNumber(double value, int decimals, bool trim, char sign, FormChoice* choice);

// The part of the choice that the buffer exports try first: decimal places
// (representations 0, 1 and the fixed range of 3's automatic choice) with a
// direct text. False when the value or the settings need the full choice.
bool ChooseDirectFixed(double value, const FormatSettings& settings, FormChoice* choice);

} // namespace numlet

#endif
