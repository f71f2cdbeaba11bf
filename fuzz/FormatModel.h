// Independent models of the numeric texts, for the fuzz targets' meaning
// checks: the texts made only of a half-up cut of the 17 correctly rounded
// digits (from tests/support/ExactReference.h, the C library's exact
// expansion), and the form choice's range rules restated with powers of ten
// read by the C library.
#ifndef NUMLET_FUZZ_FORMATMODEL_H
#define NUMLET_FUZZ_FORMATMODEL_H

#include "support/ExactReference.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace numlet::fuzz {

// The first `keep` (1 to 17) of the 17 reference digits of a finite
// non-zero magnitude, cut half up; a carry gives "1" and zeros and raises
// decpt.
inline std::string CutReference(double magnitude, int keep, int* decpt)
{
    std::string digits = reference::Reference17(magnitude, decpt);
    if (keep >= 17) return digits;
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (!up) return digits;
    int i = keep - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
        digits = "1" + std::string(static_cast<std::size_t>(keep - 1), '0');
        ++*decpt;
    } else {
        ++digits[static_cast<std::size_t>(i)];
    }
    return digits;
}

// fNumletIntoBuffer's representation 2 (all 17 digits, trailing zeros
// dropped): plain while the point falls at most three zeros past the
// digits, else "d.ddde-N"; "0." for zero, "0" under FMT_WHOLE_NUMBER.
inline std::string SignificantText(double value, bool wholeNumber)
{
    std::string digits;
    int decpt = 0;
    if (value != 0) digits = reference::Reference17(std::fabs(value), &decpt);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());
    std::string text = std::signbit(value) ? "-" : "";
    if (decpt < 0 || decpt > n + 3) {
        text += digits.substr(0, 1);
        if (n >= 2) text += "." + digits.substr(1);
        text += "e" + std::to_string(decpt - 1);
    } else if (decpt == 0) {
        text += "0." + digits;
    } else if (decpt <= n) {
        text += digits.substr(0, static_cast<std::size_t>(decpt));
        if (decpt < n) text += "." + digits.substr(static_cast<std::size_t>(decpt));
    } else {
        text += digits + std::string(static_cast<std::size_t>(decpt - n), '0');
    }
    if (wholeNumber && text == "0.") text = "0";
    return text;
}

// Representation 3's plain scientific form under FMT_ALWAYS_EXPONENT at 0
// to 16 decimals in the "C" locale: a sign column for a value not below
// zero, the sign, one digit, the decimals, and "e", the exponent's sign and
// its digits without leading zeros unless the exponent is 0; with `trim`
// the decimals lose their trailing zeros (and the point with the last).
inline std::string ScientificText(double value, int decimals, bool trim)
{
    std::string digits(static_cast<std::size_t>(decimals + 1), '0');
    int exponent = 0;
    if (value != 0) {
        int decpt;
        digits = CutReference(std::fabs(value), decimals + 1, &decpt);
        exponent = decpt - 1;
    }
    std::string mantissa = digits.substr(0, 1);
    std::string rest = digits.substr(1);
    if (trim) {
        while (!rest.empty() && rest.back() == '0') rest.pop_back();
    }
    if (!rest.empty() || (!trim && decimals > 0)) mantissa += "." + rest;
    std::string text = !(value < 0) ? " " : "";
    if (std::signbit(value)) text += "-";
    text += mantissa;
    if (exponent != 0) text += (exponent < 0 ? "e-" : "e+") + std::to_string(std::abs(exponent));
    return text;
}

// 10^k as the C library reads it.
inline double Power(int k) { return std::strtod(("1e" + std::to_string(k)).c_str(), nullptr); }

// The decimal-place rounding restated: value * 10^p to the nearest whole
// number, halves away from zero, and back.
inline double RoundedAt(double value, int places)
{
    const double scale = Power(places);
    const double y = value * scale;
    return (value >= 0 ? std::floor(y + 0.5) : std::ceil(y - 0.5)) / scale;
}

// The form choice of the decimal-place forms: representation 0 goes to the
// exponent form from a rounded magnitude of 1e10 on; representation 3's
// automatic choice outside 10^-(digits / 2) <= magnitude < 10^digits (a
// rounded zero stays fixed).
inline bool DecimalPlacesUsesExponent(double rounded)
{
    return std::fabs(rounded) >= 1e10;
}

inline bool AutomaticUsesExponent(double rounded, int digits)
{
    const double magnitude = std::fabs(rounded);
    return rounded != 0 && !(Power(-(digits / 2)) <= magnitude && magnitude < Power(digits));
}

} // namespace numlet::fuzz

#endif
