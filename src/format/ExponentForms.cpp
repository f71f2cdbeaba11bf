#include "format/Item.h"

#include "numeric/Digits.h"
#include "platform/NumericLocale.h"
#include "numeric/PowerOfTen.h"
#include "numeric/Writer.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace numlet {
namespace {

// Exponent position of the engineering step: the mantissa's scale (1, 10 or
// 100), the exponent (a multiple of 3) and its suffix.
struct EngineeringStep {
    double scale;
    int exponent;
    const char* suffix;
};

EngineeringStep Engineer(int decpt)
{
    if (decpt >= 1) {
        const int e = decpt - 1;
        switch (e % 3) {
        case 0: return {1.0, e, "e+"};
        case 1: return {10.0, e - 1, "e+"};
        default: return {100.0, e - 2, "e+"};
        }
    }
    const int n = 1 - decpt;
    switch (n % 3) {
    case 0: return {1.0, n, "e-"};
    case 1: return {100.0, n + 2, "e-"};
    default: return {10.0, n + 1, "e-"};
    }
}

// A digit string read as a number, through the numeric locale; "" reads 0.
double ReadDigits(const char* digits, std::size_t length)
{
    double result = 0.0;
    std::from_chars(digits, digits + length, result);
    return result;
}

char SignColumn(bool negative)
{
    return negative ? '-' : ' ';
}

} // namespace

bool QINumletItem_c::SignificantIntoScratch(double value, int count, int* decpt,
                                            bool* negative)
{
    scratch[0] = '\0';
    text[0] = '\0';
    return numeric::SignificantToBuffer(scratch, capacity, value, count, decpt, negative) == 0;
}

bool QINumletItem_c::DecimalsIntoScratch(double value, int places, int* decpt,
                                         bool* negative)
{
    scratch[0] = '\0';
    text[0] = '\0';
    return numeric::FixedToBuffer(scratch, capacity, value, places, decpt, negative) == 0;
}

void QINumletItem_c::FormatEngineering(double value, int precision,
                                       int digits, bool trim)
{
    if (precision < 0) precision = digits;
    if (std::fabs(value) > 1e305) {
        FormatScientific(value, precision, digits, trim);
        return;
    }
    if (value == 0) {
        FormatAutoDecimals(value, precision, digits, trim, false, true, true);
        return;
    }
    int decpt;
    bool negative;
    if (!DecimalsIntoScratch(value, precision, &decpt, &negative)) return;
    const std::size_t length = std::strlen(scratch);
    if (length > 0) {
        const EngineeringStep step = Engineer(decpt);
        if (step.exponent != 0) {
            const double number = ReadDigits(scratch, length);
            // Rounded before the scaling, and not renormalised after it.
            const double mantissa =
                RoundToDecimals(precision, number / numeric::PowerOfTen(static_cast<long long>(length) - 1)) *
                step.scale;
            numeric::BoundedWriter(text, capacity)
                .Char(SignColumn(negative))
                .Fixed(mantissa, precision, precision,
                       platform::DecimalPoint(platform::ProcessNumericLocale()))
                .Text(step.suffix)
                .Signed(step.exponent);
            TrimTrailingZeros(text, true);
            return;
        }
    }
    FormatAutoDecimals(value, precision, digits, trim, false, true, true);
    TrimTrailingZeros(text, true);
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
        FormatAutoDigits(value, count, digits, trim, false, true);
        return;
    }
    int decpt;
    bool negative;
    if (!SignificantIntoScratch(value, count, &decpt, &negative)) return;
    const int exponent = decpt >= 1 ? decpt - 1 : 1 - decpt;
    if (exponent == 0) {
        FormatAutoDigits(value, count, digits, trim, false, true);
        return;
    }
    numeric::BoundedWriter(text, capacity)
        .Char(SignColumn(negative))
        .Char(scratch[0])
        .Char('.')
        .Text(scratch + 1)
        .Text(decpt >= 1 ? "e+" : "e-")
        .Signed(exponent);
    TrimTrailingZeros(text, true);
}

void QINumletItem_c::FormatEngineeringDigits(double value, int count,
                                             int digits, bool trim)
{
    if (value == 0) {
        FormatAutoDigits(value, count, digits, trim, true, true);
        return;
    }
    if (count < 1) count = 1;
    if (!std::isfinite(value)) {
        FormatScientific(value, count, digits, trim);
        return;
    }
    int decpt;
    bool negative;
    if (!SignificantIntoScratch(value, count, &decpt, &negative)) return;
    const EngineeringStep step = Engineer(decpt);
    if (step.exponent != 0) {
        numeric::BoundedWriter out(text, capacity);
        out.Char(SignColumn(negative));
        if (step.scale == 1.0) {
            out.Char(scratch[0]).Char('.').Text(scratch + 1);
        } else {
            // Two or three integer digits; the decimals show the rest of the
            // `count` digits, already rounded by the conversion.
            const std::size_t length = std::strlen(scratch);
            const int integerDigits = step.scale == 10.0 ? 2 : 3;
            const int decimals = static_cast<int>(length) > integerDigits
                ? static_cast<int>(length) - integerDigits
                : 0;
            const double mantissa = ReadDigits(scratch, length) /
                numeric::PowerOfTen(static_cast<long long>(length) - 1) * step.scale;
            out.Fixed(mantissa, decimals, decimals,
                      platform::DecimalPoint(platform::ProcessNumericLocale()));
        }
        out.Text(step.suffix).Signed(step.exponent);
        TrimTrailingZeros(text, true);
        return;
    }
    FormatAutoDigits(value, count, digits, trim, true, true);
    TrimTrailingZeros(text, true);
}

} // namespace numlet
