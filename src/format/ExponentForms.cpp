#include "format/FixedText.h"
#include "format/Item.h"
#include "format/Rounding.h"

#include "numeric/DigitWriter.h"
#include "numeric/Digits.h"
#include "numeric/PowerOfTen.h"
#include "numeric/ReadBack.h"
#include "platform/NumericLocale.h"

#include <cmath>
#include <cstring>

namespace numlet {
namespace {

// Exponent position of the engineering step: the mantissa's scale (1, 10 or
// 100, as a shift of the point by 0, 1 or 2 places), the exponent (a multiple
// of 3) and its suffix.
struct EngineeringStep {
    double scale;
    int shift;
    int exponent;
    const char* suffix;
};

EngineeringStep Engineer(int decpt)
{
    if (decpt >= 1) {
        const int e = decpt - 1;
        switch (e % 3) {
        case 0: return {1.0, 0, e, "e+"};
        case 1: return {10.0, 1, e - 1, "e+"};
        default: return {100.0, 2, e - 2, "e+"};
        }
    }
    const int n = 1 - decpt;
    switch (n % 3) {
    case 0: return {1.0, 0, n, "e-"};
    case 1: return {100.0, 2, n + 2, "e-"};
    default: return {10.0, 1, n + 1, "e-"};
    }
}

// The mantissa is computed in double arithmetic from the digit string read
// back as a number, P / 10^(L - 1), while the string has at most this many
// digits: 10^(L - 1) is then an exact double. Longer strings have no defined
// double result (the power is inexact, the read-back may overflow), so their
// mantissa is built from the digits themselves.
constexpr std::int64_t kReadBackDigits = 23;
// Up to this many digits the double arithmetic gives the digits back
// unchanged (see the bound in Rounding.h), so they are written directly.
constexpr std::int64_t kExactReadBackDigits = 15;

// A digit string read as a number: correctly rounded up to kReadBackDigits
// digits; longer ones (only read where no text is defined) approximately,
// overflowing to infinity past the double range.
double ReadBack(const numeric::DecimalDigits& d)
{
    const std::uint64_t m = d.head;
    const std::int64_t zeros = d.total - d.stored;
    if (d.total > kReadBackDigits) return static_cast<double>(m) * numeric::PowerOfTen(zeros);
    return numeric::ReadBackWhole(m, static_cast<int>(zeros));
}

char SignColumn(bool negative)
{
    return negative ? '-' : ' ';
}

// A digit-counting exponent text of `total` digits fits the buffer whole when
// the sign column, a point and the longest exponent ("e-324") fit beside
// them. Such a text can lose its trailing zeros before it is written, which
// is what the trim after writing would do; a longer text is cut first.
constexpr std::int64_t kExponentTextExtra = 8;

bool FitsWhole(const numeric::DecimalDigits& d, std::uint32_t capacity)
{
    return d.total + kExponentTextExtra <= static_cast<std::int64_t>(capacity);
}

// The digits of a non-zero conversion up to its last non-zero one.
int DigitsShown(const numeric::DecimalDigits& d)
{
    int shown = d.stored;
    while (shown > 1 && d.digit[shown - 1] == '0') --shown;
    return shown;
}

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

void QINumletItem_c::FormatEngineering(double value, int precision,
                                       int digits, bool trim)
{
    if (precision < 0) precision = digits;
    if (std::fabs(value) > kEngineeringLimit) {
        FormatScientific(value, precision, digits, trim);
        return;
    }
    if (value == 0) {
        FormatAutoDecimals(value, precision, digits, trim, arg::kNoWholeNumber,
                           arg::kEngineering, arg::kForceFixed);
        return;
    }
    const numeric::DecimalDigits d = numeric::ToDecimalPlaces(value, precision);
    // Digits that would not fit `capacity` with their terminator give no text.
    if (d.total >= static_cast<std::int64_t>(capacity)) {
        Clear();
        return;
    }
    const std::int64_t length = d.total;
    if (length > 0) {
        const EngineeringStep step = Engineer(d.decpt);
        if (step.exponent != 0) {
            const char point = platform::DecimalPoint(platform::ProcessNumericLocale());
            numeric::BoundedWriter out = Writer();
            out.Char(SignColumn(d.negative));
            if (length > kReadBackDigits && precision >= 0) {
                WriteMantissaFromDigits(out, d, precision, step.shift, point);
            } else {
                // A string too long to read back exactly gets here only with
                // negative decimals, for which no text is defined.
                const double number = ReadBack(d);
                // Rounded before the scaling, and not renormalised after it.
                const RoundedDecimals rounded = RoundDecimals(
                    precision, number / numeric::PowerOfTen(length - 1));
                const double mantissa = rounded.value * step.scale;
                if (HasDirectText(precision, rounded.whole * step.scale)) {
                    // The whole text is short and fits, so its trailing
                    // zeros can go before it is written: the trim after it
                    // would remove just those.
                    std::uint64_t whole = static_cast<std::uint64_t>(rounded.whole * step.scale);
                    int places = precision;
                    for (; places > 0 && whole % 10 == 0; --places) whole /= 10;
                    char work[kShortTextRoom];
                    const char* start =
                        ScaledWholeTextBefore(work + sizeof work, whole, places, point, '\0');
                    out.Put(start, static_cast<std::size_t>(work + sizeof work - start))
                        .Put(step.suffix, 2)
                        .Unsigned(static_cast<unsigned long>(step.exponent));
                    Finish(out);
                    return;
                }
                out.Fixed(mantissa, precision, precision, point);
            }
            out.Put(step.suffix, 2).Unsigned(static_cast<unsigned long>(step.exponent));
            Finish(out);
            TrimText();
            return;
        }
    }
    FormatAutoDecimals(value, precision, digits, trim, arg::kNoWholeNumber, arg::kEngineering,
                       arg::kForceFixed);
    TrimText();
}

void QINumletItem_c::FormatScientificDigits(double value, int count,
                                            int digits, bool trim)
{
    if (count < 1) count = 1;
    if (!std::isfinite(value)) {
        FormatScientific(value, count, digits, trim);
        return;
    }
    if (value == 0) {
        FormatAutoDigits(value, count, digits, trim, arg::kScientific, arg::kForceFixed);
        return;
    }
    const numeric::DecimalDigits d = numeric::ToSignificantDigits(value, count);
    if (d.total >= static_cast<std::int64_t>(capacity)) {
        Clear();
        return;
    }
    const int exponent = d.decpt >= 1 ? d.decpt - 1 : 1 - d.decpt;
    if (exponent == 0) {
        FormatAutoDigits(value, count, digits, trim, arg::kScientific, arg::kForceFixed);
        return;
    }
    const bool whole = FitsWhole(d, capacity);
    numeric::BoundedWriter out = Writer();
    out.Char(SignColumn(d.negative)).Char(d.At(0));
    if (whole) {
        const int shown = DigitsShown(d);
        if (shown > 1) out.Char('.').Put(d.digit + 1, static_cast<std::size_t>(shown - 1));
    } else {
        out.Char('.').Digits(d, 1, d.total - 1);
    }
    out.Put(d.decpt >= 1 ? "e+" : "e-", 2).Unsigned(static_cast<unsigned long>(exponent));
    Finish(out);
    if (!whole) TrimText();
}

void QINumletItem_c::FormatEngineeringDigits(double value, int count,
                                             int digits, bool trim)
{
    if (value == 0) {
        FormatAutoDigits(value, count, digits, trim, arg::kEngineering, arg::kForceFixed);
        return;
    }
    if (count < 1) count = 1;
    if (!std::isfinite(value)) {
        FormatScientific(value, count, digits, trim);
        return;
    }
    const numeric::DecimalDigits d = numeric::ToSignificantDigits(value, count);
    if (d.total >= static_cast<std::int64_t>(capacity)) {
        Clear();
        return;
    }
    const EngineeringStep step = Engineer(d.decpt);
    if (step.exponent != 0) {
        numeric::BoundedWriter out = Writer();
        out.Char(SignColumn(d.negative));
        const std::int64_t length = d.total;
        const int integerDigits = 1 + step.shift;
        // The mantissa straight from the digits: the point after one digit,
        // or (up to 15 digits, where the double arithmetic gives the digits
        // back, and past 23) after two or three.
        const bool fromDigits = step.shift == 0 || length <= kExactReadBackDigits ||
                                length > kReadBackDigits;
        const bool whole = fromDigits && FitsWhole(d, capacity);
        const char point = step.shift == 0
            ? '.' : platform::DecimalPoint(platform::ProcessNumericLocale());
        if (whole) {
            const int shown = DigitsShown(d);
            out.Digits(d, 0, integerDigits);
            if (shown > integerDigits) {
                out.Char(point).Put(d.digit + integerDigits,
                                    static_cast<std::size_t>(shown - integerDigits));
            }
        } else if (step.shift == 0) {
            out.Char(d.At(0)).Char('.').Digits(d, 1, length - 1);
        } else {
            // Two or three integer digits; the decimals show the rest of the
            // `count` digits, already rounded by the conversion.
            const std::int64_t decimals = length > integerDigits ? length - integerDigits : 0;
            if (fromDigits) {
                out.Digits(d, 0, integerDigits);
                if (decimals > 0) out.Char(point).Digits(d, integerDigits, decimals);
            } else {
                const double mantissa =
                    ReadBack(d) / numeric::PowerOfTen(length - 1) * step.scale;
                out.Fixed(mantissa, static_cast<int>(decimals), static_cast<int>(decimals), point);
            }
        }
        out.Put(step.suffix, 2).Unsigned(static_cast<unsigned long>(step.exponent));
        Finish(out);
        if (!whole) TrimText();
        return;
    }
    FormatAutoDigits(value, count, digits, trim, arg::kEngineering, arg::kForceFixed);
    TrimText();
}

} // namespace numlet
