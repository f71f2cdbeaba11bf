#include "format/Item.h"

#include "numeric/Digits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace numlet {
namespace {

// Digits a conversion delivers before the rest are zeros.
constexpr int kConvertedDigits = 17;
// The plain text keeps up to this many zeros after the digits; past them
// the exponent form takes over.
constexpr int kTrailingZerosShown = 3;

} // namespace

char* QINumletItem_c::FormatSignificant(int count, double value)
{
    if (!std::isfinite(value)) return nullptr;
    const int n = count < 0 ? kDefaultSignificantDigits : count;
    // A count of 0 asks for no digit at all: there is no text to write.
    if (n == 0) return nullptr;
    // Digits past the 17th are zeros, which the trimming below removes.
    const int converted = std::min(n, kConvertedDigits);
    const numeric::DecimalDigits d = numeric::ToSignificantDigits(value, converted);
    int length = std::min(d.stored, converted);
    std::memcpy(scratch, d.digit, static_cast<std::size_t>(length));
    while (length > 0 && scratch[length - 1] == '0') --length;
    scratch[length] = '\0';
    return PlaceDecimalPoint(d.decpt, length, d.negative);
}

char* QINumletItem_c::PlaceDecimalPoint(int decpt, int length, bool negative)
{
    // The digits are in `scratch`; the text goes to the start of `text`.
    const char* digits = scratch;
    numeric::BoundedWriter out = Writer();
    if (negative) out.Char('-');
    if (decpt < 0 || decpt > length + kTrailingZerosShown) {
        out.Char(digits[0]);
        if (length >= 2) out.Char('.').Put(digits + 1, static_cast<std::size_t>(length - 1));
        out.Char('e').Signed(decpt - 1);
    } else if (decpt == 0) {
        out.Put("0.", 2).Put(digits, static_cast<std::size_t>(length));
    } else if (decpt <= length) {
        out.Put(digits, static_cast<std::size_t>(decpt));
        if (decpt < length) {
            out.Char('.').Put(digits + decpt, static_cast<std::size_t>(length - decpt));
        }
    } else {
        out.Put(digits, static_cast<std::size_t>(length)).Repeat('0', decpt - length);
    }
    Finish(out);
    return text;
}

} // namespace numlet
