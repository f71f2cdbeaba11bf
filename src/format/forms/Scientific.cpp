#include "format/forms/Forms.h"

#include "numeric/DigitWriter.h"
#include "platform/NumericLocale.h"

#include <cstdint>

namespace numlet::forms {
namespace {

// The text of at most 17 digits from their integer (`head`, the decimals + 1
// digits, "1" and zeros after a carry); it is short, so it is never cut and
// its exponent keeps all its digits. The digits go one place to the right
// of the first one, which then moves in front of the point.
void WriteFromInteger(numeric::BoundedWriter& out, const FormChoice& c, int decimals)
{
    const numeric::DecimalDigits& d = c.digits;
    char work[48];
    char* q = work;
    if (!(c.value < 0)) *q++ = ' ';
    if (d.negative) *q++ = '-';
    const int count = decimals + 1;
    if (count <= 8) {
        // One block of eight digits, its leading zeros shifted out.
        const std::uint64_t word =
            (numeric::EightDigitLanes(static_cast<std::uint32_t>(d.head)) + numeric::kAsciiZeros) >>
            (8 * (8 - count));
        q[0] = static_cast<char>(word);
        if (decimals > 0) {
            q[1] = platform::CurrentDecimalPoint();
            numeric::StoreBytes(q + 2, word >> 8);
            ++q;
        }
        q += count;
    } else {
        numeric::WriteDigits(q + 1, d.head, count);
        q[0] = q[1];
        q[1] = platform::CurrentDecimalPoint();
        q += count + 1;
    }
    const int exponent = c.value == 0 ? 0 : d.decpt - 1;
    if (exponent != 0) {
        q = WriteExponentText(q, exponent < 0 ? '-' : '+',
                              static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
    }
    out.Put(work, static_cast<std::size_t>(q - work));
}

} // namespace

void WriteScientific(numeric::BoundedWriter& out, const FormChoice& c)
{
    const numeric::DecimalDigits& d = c.digits;
    const std::int64_t decimals = c.places < 0 ? numeric::kDefaultPrecision : c.places;
    if (c.fromInteger) {
        WriteFromInteger(out, c, static_cast<int>(decimals));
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
