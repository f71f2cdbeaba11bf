#include "format/forms/Forms.h"

#include "numeric/DigitWriter.h"
#include "platform/NumericLocale.h"

#include <cstdint>

namespace numlet::forms {
namespace {

// printf's precision when none is given.
constexpr std::int64_t kDefaultDecimals = 6;
// "e" and the exponent's sign.
constexpr std::size_t kExponentPrefix = 2;

} // namespace

void WriteScientific(numeric::BoundedWriter& out, const FormChoice& c)
{
    const numeric::DecimalDigits& d = c.digits;
    const std::int64_t decimals = c.places < 0 ? kDefaultDecimals : c.places;
    if (!(c.value < 0)) out.Char(' ');
    if (!d.finite) {
        out.Text(numeric::SpecialText(d));
        return;
    }
    if (d.negative) out.Char('-');
    out.Char(d.At(0));
    if (decimals > 0) out.Char(platform::CurrentDecimalPoint()).Digits(d, 1, decimals);

    // The exponent as "%e" prints it, "e", sign and at least two digits, but
    // without its leading zeros, and none at all for an exponent of 0. When
    // that print is cut short, what is left of it goes the same way.
    const int exponent = c.value == 0 ? 0 : d.decpt - 1;
    if (exponent == 0) return;
    const unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    const int magnitudeDigits = numeric::DigitCount(magnitude);
    char printed[16];
    printed[0] = 'e';
    printed[1] = exponent < 0 ? '-' : '+';
    const int printedDigits = magnitudeDigits < 2 ? 2 : magnitudeDigits;
    numeric::WriteDigits(printed + kExponentPrefix, magnitude, printedDigits);
    const std::size_t printedLength = kExponentPrefix + static_cast<std::size_t>(printedDigits);
    const std::size_t kept = printedLength < out.Room() ? printedLength : out.Room();
    const std::size_t zeros = static_cast<std::size_t>(printedDigits - magnitudeDigits);
    if (kept > kExponentPrefix + zeros) {
        out.Put(printed, kExponentPrefix)
            .Put(printed + kExponentPrefix + zeros, kept - kExponentPrefix - zeros);
    }
}

} // namespace numlet::forms
