#include "format/FixedText.h"
#include "format/Mantissa.h"
#include "format/Rounding.h"
#include "format/forms/Forms.h"

#include "numeric/PowerOfTen.h"
#include "numeric/ReadBack.h"
#include "platform/NumericLocale.h"

#include <cstdint>

namespace numlet::forms {
namespace {

// The engineering mantissa at `precision` (>= 0) decimals from the digits:
// the point after the first digit, rounded half up at `precision` decimals,
// then moved `shift` places to the right.
void WriteMantissaFromDigits(numeric::BoundedWriter& out, const numeric::DecimalDigits& d,
                             std::int64_t precision, int shift, char point)
{
    numeric::DecimalDigits m = d;
    // A carry into a new leading digit gives 10, not renormalised.
    const int integerDigits = 1 + shift + (numeric::KeepLeadingDigits(m, 1 + precision) ? 1 : 0);
    out.Digits(m, 0, integerDigits);
    if (precision > 0) out.Char(point).Digits(m, integerDigits, precision);
}

} // namespace

namespace {

// The digits at `precision` places are T = total of them with the integer
// P = head * 10^zeros, and the mantissa is what the writer of those digits
// makes of them: up to kReadBackDigits digits, P / 10^(T - 1) in double
// arithmetic with P read back as ReadBack does, rounded by RoundDirect as
// RoundDecimals rounds it, then scaled. 10^(T - 1) is exact, so
// ExactPowerOfTen gives the same double as PowerOfTen; the quotient is
// positive, and its product with 10^precision at most 10^10 (below), far
// from kDirectLimit. The rounding N counts units of 10^-precision. P < 10^T
// reads back at most 10^T (at most fl(10^23) < 10^23 for T = 23), so the
// quotient is at most 10 and N at most 10^(precision + 1).
inline std::uint64_t RoundedUnits(double number, const PlacesDigits& d, int precision)
{
    // RoundDecimals' product, the half added, then floor: below 2^52 the
    // truncation to an integer.
    const double quotient = number / ExactPowerOfTen(static_cast<unsigned>(d.total - 1));
    const double y = quotient * ExactPowerOfTen(static_cast<unsigned>(precision));
    const double t = y + 0.5;
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(t));
}

// N units of 10^-precision moved `shift` places are N units of
// 10^(shift - precision); the mantissa's trailing zeros go, as the trim
// after writing would remove just those (the point is '.', and the text is
// never cut). N * 10^shift is at most 10^12, a direct text.
inline std::size_t WriteUnits(char* out, std::uint64_t units, const PlacesDigits& d,
                              int precision, char sign)
{
    const int shift = EngineeringShift(d.decpt);
    int places = precision - shift;
    if (places < 0) {
        units *= numeric::kPowersOfTen64[-places];
        places = 0;
    }
    return WriteTrimmedMantissa(out, units, places, sign, d.decpt - 1 - shift);
}

// P read back as a double where it is not one exactly: from 2^53 on, or
// with zeros.
#if defined(__GNUC__)
__attribute__((noinline, cold))
#endif
std::size_t WriteReadBackUnits(char* out, PlacesDigits d, int precision, char sign)
{
    return WriteUnits(out, RoundedUnits(numeric::ReadBackWhole(d.head, d.Zeros()), d, precision),
                      d, precision, sign);
}

// Beyond kReadBackDigits digits, where the double arithmetic has no defined
// result, the 17 digits (all of the integer) are cut half up to
// 1 + precision, a carry giving 10^(1 + precision).
#if defined(__GNUC__)
__attribute__((noinline))
#endif
std::size_t WriteCutUnits(char* out, PlacesDigits d, int precision, char sign)
{
    const numeric::CutDigits cut = numeric::CutHalfUp(d.head, 1 + precision);
    return WriteUnits(out, cut.carry ? cut.digits * 10 : cut.digits, d, precision, sign);
}

} // namespace

// P is exact as a double when it has no zeros (head has all `total` digits)
// and is below 2^53.
std::size_t WriteEngineeringInteger(char* out, PlacesDigits d, int precision, char sign)
{
    constexpr std::uint64_t kExactWhole = 1ull << 53;
    if (d.total > kReadBackDigits) return WriteCutUnits(out, d, precision, sign);
    if (d.total > numeric::kSignificantDigits || d.head >= kExactWhole ||
        d.head < numeric::kPowersOfTen64[d.total - 1]) {
        return WriteReadBackUnits(out, d, precision, sign);
    }
    return WriteUnits(out, RoundedUnits(static_cast<double>(d.head), d, precision), d, precision,
                      sign);
}

// The engineering form at `places` decimal places of a conversion whose
// exponent step is not 0.
void WriteEngineering(numeric::BoundedWriter& out, const FormChoice& c)
{
    if (c.fromInteger) {
        char work[kExponentTextRoom];
        const PlacesDigits digits{c.digits.head, c.digits.decpt, static_cast<int>(c.digits.total)};
        out.Put(work, WriteEngineeringInteger(work, digits, c.places, c.sign));
        return;
    }
    const EngineeringStep step = Engineer(c.digits.decpt);
    const numeric::DecimalDigits& d = c.digits;
    const int precision = c.places;
    const std::int64_t total = d.total;
    const char point = platform::DecimalPoint(platform::ProcessNumericLocale());
    out.Char(SignColumn(d.negative));
    if (total > kReadBackDigits && precision >= 0) {
        WriteMantissaFromDigits(out, d, precision, step.shift, point);
    } else {
        // A string too long to read back exactly gets here only with
        // negative decimals, for which no text is defined.
        const double number = ReadBack(d);
        // Rounded before the scaling, and not renormalised after it.
        const RoundedDecimals rounded =
            RoundDecimals(precision, number / numeric::PowerOfTen(total - 1));
        const double mantissa = rounded.value * step.scale;
        if (HasDirectText(precision, rounded.whole * step.scale)) {
            // The whole text is short and fits, so its trailing zeros can go
            // before it is written: the trim after it removes just those.
            std::uint64_t whole = static_cast<std::uint64_t>(rounded.whole * step.scale);
            int places = precision;
            DropTrailingZeros(&whole, &places);
            char work[kShortTextRoom];
            out.Put(work, WriteScaledWholeText(work, whole, places, point, '\0'));
        } else {
            out.Fixed(mantissa, precision, precision, point);
        }
    }
    WriteExponent(out, step.suffix, static_cast<unsigned>(step.exponent));
}

} // namespace numlet::forms
