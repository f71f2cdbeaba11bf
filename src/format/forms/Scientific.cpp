#include "format/forms/Forms.h"

#include "numeric/Decimal17.h"
#include "numeric/DigitWriter.h"
#include "platform/NumericLocale.h"

#include <cmath>
#include <cstdint>

namespace numlet::forms {

// The 17 digits cut half up to decimals + 1 ("1" and zeros one place up
// after a carry). The text has at most 17 digits, so it is never cut and its
// exponent keeps all its digits. The digits go one place to the right of the
// first one, which then moves in front of the point.
std::size_t WriteScientificText(char* out, double value, numeric::Decimal17 n, int decimals,
                                char point)
{
    const numeric::CutDigits cut = numeric::CutHalfUp(n.digits, decimals + 1);
    char* q = out;
    *q = ' ';
    q += !(value < 0) ? 1 : 0;
    *q = '-';
    q += std::signbit(value) ? 1 : 0;
    const int count = decimals + 1;
    if (count <= 8) {
        // One block of eight digits, its leading zeros shifted out.
        const std::uint64_t word =
            (numeric::EightDigitLanes(static_cast<std::uint32_t>(cut.digits)) +
             numeric::kAsciiZeros) >>
            (8 * (8 - count));
        q[0] = static_cast<char>(word);
        if (decimals > 0) {
            q[1] = point;
            numeric::StoreBytes(q + 2, word >> 8);
            ++q;
        }
        q += count;
    } else {
        numeric::WriteDigits(q + 1, cut.digits, count);
        q[0] = q[1];
        q[1] = point;
        q += count + 1;
    }
    const int exponent = value == 0 ? 0 : n.decpt - 1 + (cut.carry ? 1 : 0);
    if (exponent != 0) {
        q = WriteExponentText(q, exponent < 0 ? '-' : '+',
                              static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
    }
    *q = '\0';
    return static_cast<std::size_t>(q - out);
}

void WriteScientific(numeric::BoundedWriter& out, const FormChoice& c)
{
    const numeric::DecimalDigits& d = c.digits;
    const std::int64_t decimals = c.places < 0 ? numeric::kDefaultPrecision : c.places;
    if (c.fromInteger) {
        char work[kExponentTextRoom];
        out.Put(work, WriteScientificText(work, c.value, numeric::ToDecimal17(c.value),
                                          static_cast<int>(decimals),
                                          platform::CurrentDecimalPoint()));
        return;
    }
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
    numeric::WriteDigits(printed + kExponentPrefixLength, magnitude, printedDigits);
    const std::size_t printedLength = kExponentPrefixLength + static_cast<std::size_t>(printedDigits);
    const std::size_t kept = printedLength < out.Room() ? printedLength : out.Room();
    const std::size_t zeros = static_cast<std::size_t>(printedDigits - magnitudeDigits);
    if (kept > kExponentPrefixLength + zeros) {
        out.Put(printed, kExponentPrefixLength)
            .Put(printed + kExponentPrefixLength + zeros, kept - kExponentPrefixLength - zeros);
    }
}

} // namespace numlet::forms
