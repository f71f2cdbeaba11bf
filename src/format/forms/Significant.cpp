#include "format/forms/Forms.h"

#include <algorithm>
#include <cstring>

namespace numlet::forms {
namespace {

// The plain text keeps up to this many zeros after the digits; past them
// the exponent form takes over.
constexpr int kTrailingZerosShown = 3;

} // namespace

void WriteSignificant(numeric::BoundedWriter& out, const FormChoice& c)
{
    const numeric::DecimalDigits& d = c.digits;
    char digits[numeric::kSignificantDigits + 1];
    int count = std::min(d.stored, c.places);
    std::memcpy(digits, d.digit, static_cast<std::size_t>(count));
    while (count > 0 && digits[count - 1] == '0') --count;
    WriteSignificantText(out, digits, count, d.decpt, d.negative);
}

void WriteSignificantText(numeric::BoundedWriter& out, const char* digits, int count, int decpt,
                          bool negative)
{
    if (negative) out.Char('-');
    if (decpt < 0 || decpt > count + kTrailingZerosShown) {
        out.Char(digits[0]);
        if (count >= 2) out.Char('.').Put(digits + 1, static_cast<std::size_t>(count - 1));
        out.Char('e').Signed(decpt - 1);
    } else if (decpt == 0) {
        out.Put("0.", 2).Put(digits, static_cast<std::size_t>(count));
    } else if (decpt <= count) {
        out.Put(digits, static_cast<std::size_t>(decpt));
        if (decpt < count) {
            out.Char('.').Put(digits + decpt, static_cast<std::size_t>(count - decpt));
        }
    } else {
        out.Put(digits, static_cast<std::size_t>(count)).Repeat('0', decpt - count);
    }
}

} // namespace numlet::forms
