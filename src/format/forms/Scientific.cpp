#include "format/forms/Forms.h"

#include "numeric/Decimal17.h"
#include "numeric/DigitWriter.h"
#include "platform/NumericLocale.h"

#include <cmath>
#include <cstdint>

namespace numlet::forms {

namespace {

// The exponent behind the digits at `q`, none for 0 (and for the value 0),
// and the terminator; returns the text's length.
inline std::size_t EndScientificText(char* out, char* q, double value, int decpt)
{
    const int exponent = value == 0 ? 0 : decpt - 1;
    if (exponent != 0) q = WriteSignedExponentText(q, exponent);
    *q = '\0';
    return static_cast<std::size_t>(q - out);
}

// Nine to 17 digits at `q`: written one place to the right of the first
// one, which then moves in front of the point. Rare: out of line and small.
#if defined(__GNUC__)
__attribute__((noinline, cold))
#endif
std::size_t WriteLongScientificText(char* out, char* q, double value, std::uint64_t digits,
                                    int count, int decpt, char point)
{
    numeric::WriteDigits(q + 1, digits, count);
    q[0] = q[1];
    q[1] = point;
    return EndScientificText(out, q + count + 1, value, decpt);
}

} // namespace

// The 17 digits cut half up to decimals + 1 ("1" and zeros one place up
// after a carry). The text has at most 17 digits, so it is never cut and its
// exponent keeps all its digits. Up to eight digits are one word of their
// characters, the first in its lowest byte, which is stored once and, past
// the point, once more from the second digit on.
std::size_t WriteScientificText(char* out, double value, numeric::Decimal17 n, int decimals,
                                char point)
{
    const numeric::CutDigits cut = numeric::CutHalfUp(n.digits, decimals + 1);
    const int decpt = n.decpt + (cut.carry ? 1 : 0);
    char* q = out;
    *q = ' ';
    q += !(value < 0) ? 1 : 0;
    *q = '-';
    q += std::signbit(value) ? 1 : 0;
    const int count = decimals + 1;
    std::uint64_t word;
    if (count <= 4) {
        word = numeric::FourDigitText(static_cast<std::uint32_t>(cut.digits)) >> (8 * (4 - count));
    } else if (count <= 8) {
        word = (numeric::EightDigitLanes(static_cast<std::uint32_t>(cut.digits)) +
                numeric::kAsciiZeros) >>
               (8 * (8 - count));
    } else {
        return WriteLongScientificText(out, q, value, cut.digits, count, decpt, point);
    }
    q[0] = static_cast<char>(word);
    if (decimals > 0) {
        q[1] = point;
        numeric::StoreBytes(q + 2, word >> 8);
        ++q;
    }
    return EndScientificText(out, q + count, value, decpt);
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
