// The form choice: from the value and the settings to the one form that
// writes the text, with the digits that form lays out. Every range test of
// the representations and every hand-over between their routines is made
// here (FormChoice.cpp); the writers in forms/ only lay out.
#ifndef NUMLET_FORMAT_FORMCHOICE_H
#define NUMLET_FORMAT_FORMCHOICE_H

#include "format/FixedText.h"
#include "format/Rounding.h"
#include "format/Settings.h"
#include "numeric/Decimal17.h"
#include "numeric/DigitWriter.h"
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

// The plain scientific form takes its digits from the 17-digit integer, in
// its writer, up to this many decimals (17 digits) of a finite value.
inline constexpr int kScientificIntegerDecimals = numeric::kSignificantDigits - 1;

// The remainder modulo 3 of a value's exponent decpt - 1 (within +-400),
// taken of the exponent + 1200 so that it is never negative: the engineering
// step moves the point that many places and takes it off the exponent.
inline int EngineeringShift(int decpt)
{
    constexpr int kNonNegative = 1200;
    return static_cast<int>(static_cast<unsigned>(decpt - 1 + kNonNegative) % 3u);
}

// The engineering form at 0 to kDirectPlaces decimals from the 17-digit
// integer applies to a finite value, not zero, of magnitude at most
// kEngineeringLimit, where the process point is '.' and the capacity holds
// every digit string the form converts with its terminator; the rest of the
// engineering choice takes the other cases. The magnitude is below 10^306,
// so there are at most 306 digits before the point, then kDirectPlaces
// decimals, and one digit more after a carry into a new leading digit.
inline constexpr std::uint32_t kEngineeringIntegerDigits = 306 + kDirectPlaces + 1;
static_assert(kEngineeringLimit < 1e306, "at most 306 digits before the point");

inline bool EngineeringFromInteger(double value, int precision, std::uint32_t capacity)
{
    return std::fabs(value) <= kEngineeringLimit && value != 0 &&
           static_cast<unsigned>(precision) <= static_cast<unsigned>(kDirectPlaces) &&
           capacity > kEngineeringIntegerDigits &&
           platform::DecimalPoint(platform::ProcessNumericLocale()) == '.';
}

// The digits of |value| at `precision` (0 to kDirectPlaces) places from
// its 17-digit integer `n`, as ToDecimalPlaces cuts them: `total` digits,
// `decpt` of them before the point. The 17 digits are cut half up to
// decpt + precision, into `head`; a carry into a new leading digit gives
// "1" and zeros, one digit more and decpt one up; past the 17th digit come
// zeros. So the digits are `head` followed by Zeros() zeros: the 17 digits
// and those past them, "1" and the rest after a carry, else `head` alone.
struct PlacesDigits {
    std::uint64_t head;
    int decpt;
    int total;

    int Zeros() const
    {
        if (total > numeric::kSignificantDigits) return total - numeric::kSignificantDigits;
        return head == 1 ? total - 1 : 0;
    }
};

inline PlacesDigits DigitsAtPlaces(numeric::Decimal17 n, int precision)
{
    const int wanted = n.decpt + precision;
    if (wanted >= numeric::kSignificantDigits) return {n.digits, n.decpt, wanted};
    const numeric::CutDigits cut = numeric::CutHalfUp(n.digits, wanted);
    if (cut.carry) return {1, n.decpt + 1, wanted + 1};
    return {cut.digits, n.decpt, wanted};
}

// Whether those digits have an engineering text: not without digits, nor
// with an exponent of 0, which decpt 1 to 3 give (the exponent's remainder
// modulo 3 is then the exponent itself); the automatic choice's fixed text,
// trimmed, takes these.
inline bool HasEngineeringExponent(const PlacesDigits& d)
{
    return d.total > 0 && static_cast<unsigned>(d.decpt - 1) >= 3u;
}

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
    // kWholeNumber: ' ' for a sign column, else '\0'; kEngineering from the
    // integer: its sign column.
    char sign = '\0';
    // kFixedDecimals: "0." also for a value that rounds to no digits;
    // kSignificant: "0." for zero, else "0" (a whole number is written
    // without its point).
    bool pointWithoutDigits = false;
    // kScientificDigits and kEngineeringDigits: the text fits the buffer
    // whole, so it can drop its trailing zeros before it is written.
    bool fitsWhole = false;
    // kScientific: the writer converts `value` itself, for a text of at
    // most kSignificantDigits digits (`digits` stays unused).
    // kEngineering: `digits` holds the PlacesDigits at `places` decimals
    // (`head`, `decpt` and `total` only), and `sign` the sign column.
    bool fromInteger = false;
    // The conversion; the engineering forms' step follows from its decpt.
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

// Representation 2's leaf: the digits to convert (0: no text), and whether
// zero keeps its point ("0.", unless a whole number is written as one).
struct SignificantChoice {
    int count;
    bool pointWithoutDigits;
};

inline SignificantChoice ChooseSignificant(double value, int count, bool wholeNumber)
{
    return {SignificantCount(value, count), !wholeNumber};
}

// Representation 2's leaf: the writer converts the value itself.
inline FormChoice SignificantLeaf(double value, int count, bool wholeNumber)
{
    const SignificantChoice choice = ChooseSignificant(value, count, wholeNumber);
    FormChoice c;
    if (choice.count != 0) {
        c.form = Form::kSignificant;
        c.value = value;
        c.places = choice.count;
        c.pointWithoutDigits = choice.pointWithoutDigits;
    }
    return c;
}

// The choice of the other representations (FormChoice.cpp).
FormChoice ChooseNumericForm(double value, const FormatSettings& settings, std::uint32_t capacity);

// The choice for one call into a text of `capacity` bytes. Inline, so that
// representation 2's leaf is built where its writer reads it.
inline FormChoice ChooseForm(double value, const FormatSettings& settings, std::uint32_t capacity)
{
    if (settings.representation == eRepSignificantDigits) {
        return SignificantLeaf(value, settings.significantDigits, settings.wholeNumber);
    }
    return ChooseNumericForm(value, settings, capacity);
}

// The whole-number form, when `value` is a whole number from -2^31 to
// 2^32 - 1: with `sign` (' ' or '\0') in front of a value not below zero and,
// unless `trim`, `decimals` zeros (at most 20) after a point.
bool ChooseWholeNumber(double value, int decimals, bool trim, char sign, FormChoice* choice);

// The layouts of the direct text.
enum class DirectLayout {
    kDecimalPlaces, // representation 0: sign column, up to kDecimalPlacesExponentFrom
    kFixedPoint,    // representation 1: the locale's point, no sign column, a field
    kAutomatic      // representation 3's fixed range
};

#if defined(__GNUC__)
#define NUMLET_DIRECT_INLINE inline __attribute__((always_inline))
#else
#define NUMLET_DIRECT_INLINE inline
#endif

// The direct text of `value` at `places` in `layout`; `digits` is the
// field width (with `fieldWidth`) or the fixed range's.
// The direct text of `value` at 0 to kDirectPlaces `places` with a sign
// column and the point '.', where RoundDirect gives one: representation 0's
// text in its range, and the automatic choice's fixed one. `rounded` is
// RoundDirect's.
NUMLET_DIRECT_INLINE bool RoundToDirect(double value, int places, DirectFixed* direct,
                                        DirectRounding* rounded)
{
    if (!RoundDirect(places, value, rounded)) return false;
    const std::uint64_t whole = static_cast<std::uint64_t>(rounded->whole < 0 ? -rounded->whole
                                                                              : rounded->whole);
    direct->whole = whole;
    direct->places = places;
    direct->width = 0;
    direct->point = '.';
    direct->sign = rounded->negative ? '-' : ' ';
    return true;
}

NUMLET_DIRECT_INLINE bool ChooseDirect(double value, DirectLayout layout, int places, int digits,
                                       bool fieldWidth, DirectFixed* direct)
{
    if (static_cast<unsigned>(places) > static_cast<unsigned>(kDirectPlaces)) return false;
    DirectRounding rounded;
    if (!RoundToDirect(value, places, direct, &rounded)) return false;
    const std::uint64_t whole = direct->whole;
    switch (layout) {
    case DirectLayout::kDecimalPlaces:
        // From kDecimalPlacesExponentFrom on the plain scientific form:
        // r = fl(N / 10^p) < 10^10 exactly when N < 10^(10 + p), as N is
        // whole and below 10^15, so that N / 10^p stays at least 10^-5 below
        // 10^10 when it is below it, more than half the spacing 2^-19 of the
        // doubles there. A short text's N (below 10^8) always is.
        static_assert(kDecimalPlacesExponentFrom == 1e10, "the limit as a power of ten");
        return whole < kShortScaledLimit || whole < numeric::kPowersOfTen64[10 + places];
    case DirectLayout::kFixedPoint:
        // No sign column, and no "-0.00".
        direct->point = platform::DecimalPoint(platform::ProcessNumericLocale());
        direct->sign = rounded.whole < 0 ? '-' : '\0';
        direct->width = fieldWidth ? digits : 0;
        return true;
    case DirectLayout::kAutomatic:
        break;
    }
    return whole == 0 ||
           InFixedRange(static_cast<double>(whole) / PowerForDecimals(static_cast<unsigned>(places)),
                        digits);
}

// The layout of a representation with a direct text: false for
// representation 2, 3's exponent and significant-digit forms, the fixed
// hand-over and whole numbers, which the rest of the choice takes.
NUMLET_DIRECT_INLINE bool DirectLayoutOf(int representation, bool exponentOrDigits,
                                         DirectLayout* layout)
{
    switch (representation) {
    case eRepDecimalPlaces: *layout = DirectLayout::kDecimalPlaces; return true;
    case eRepFixedPoint: *layout = DirectLayout::kFixedPoint; return true;
    case eRepScientific: *layout = DirectLayout::kAutomatic; return !exponentOrDigits;
    default: return false;
    }
}

// The layout of the direct text under `s`; false where there can be none.
inline bool DirectLayoutOf(const FormatSettings& s, DirectLayout* layout)
{
    return !s.wholeNumber &&
           DirectLayoutOf(s.representation, s.alwaysExponent || s.significant || s.fixedOnly,
                          layout);
}

// The first step of the choice, which the buffer exports take on its own:
// decimal places (representation 0, 1, and 3's automatic choice by decimal
// places) at 0 to kDirectPlaces places where the value is not tried as a
// whole number and stays in the fixed range, with a direct text. False when
// the rest of the choice decides.
inline bool ChooseDirectFixed(double value, const FormatSettings& s, DirectFixed* direct)
{
    DirectLayout layout;
    return DirectLayoutOf(s, &layout) &&
           ChooseDirect(value, layout, s.precision < 0 ? s.digits : s.precision, s.digits,
                        s.fieldWidth, direct);
}

} // namespace numlet

#endif
