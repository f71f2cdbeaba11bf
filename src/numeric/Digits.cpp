#include "numeric/Digits.h"

#include "common/ClampToInt.h"
#include "numeric/Decimal17.h"
#include "numeric/DigitWriter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace numlet::numeric {
namespace {

bool Special(double value, DecimalDigits& d)
{
    d.negative = std::signbit(value);
    d.finite = std::isfinite(value);
    if (d.finite) return false;
    std::memcpy(d.digit, std::isnan(value) ? "nan" : "inf", 3);
    d.stored = 3;
    d.total = 3;
    d.decpt = 3;
    return true;
}

// Keeps `keep` of the 17 digits of `n`, rounded half up on the first digit
// dropped, in d.head (and as characters in d.digit); a carry into a new
// leading digit leaves "1" there. Returns whether it carried.
bool StoreCut(DecimalDigits& d, std::uint64_t n, std::int64_t keep, DigitText text)
{
    const bool characters = text == DigitText::kCharacters;
    if (keep >= kSignificantDigits) {
        if (characters) WriteDigits(d.digit, n, kSignificantDigits);
        d.head = n;
        d.stored = kSignificantDigits;
        return false;
    }
    const CutDigits cut = CutHalfUp(n, static_cast<int>(keep));
    if (cut.carry) {
        d.digit[0] = '1';
        d.head = 1;
        d.stored = 1;
        return true;
    }
    d.stored = static_cast<int>(keep);
    d.head = cut.digits;
    if (characters) WriteDigits(d.digit, cut.digits, d.stored);
    return false;
}

} // namespace

DecimalDigits ToDecimalPlaces(double value, std::int64_t places, DigitText text)
{
    DecimalDigits d{};
    if (Special(value, d)) return d;
    if (value == 0) {
        d.total = std::max<std::int64_t>(places, 0);
        return d;
    }
    const Decimal17 n = ToDecimal17(value);
    const std::int64_t wanted = n.decpt + places;
    if (wanted < 0) {
        d.decpt = ClampToInt(-places);
        return d;
    }
    if (StoreCut(d, n.digits, wanted, text)) {
        d.total = wanted + 1;
        d.decpt = n.decpt + 1;
    } else if (d.stored == 0) {
        // Below half a unit of the last place: no digits.
        d.decpt = ClampToInt(-places);
    } else {
        d.total = wanted;
        d.decpt = n.decpt;
    }
    return d;
}

DecimalDigits ToSignificantDigits(double value, std::int64_t count, DigitText text)
{
    DecimalDigits d{};
    if (Special(value, d)) return d;
    d.total = std::max<std::int64_t>(count, 0);
    if (value == 0) return d;
    const Decimal17 n = ToDecimal17(value);
    d.decpt = n.decpt;
    if (count < 0) return d;
    if (StoreCut(d, n.digits, count, text)) {
        // The count stays: "1" and zeros (none at all for a count of 0).
        if (count == 0) {
            d.stored = 0;
            d.head = 0;
        }
        ++d.decpt;
    }
    return d;
}

bool KeepLeadingDigits(DecimalDigits& d, std::int64_t keep)
{
    if (keep >= d.stored) return false;
    return StoreCut(d, d.head * kPowersOfTen64[kSignificantDigits - d.stored], keep,
                    DigitText::kCharacters);
}

} // namespace numlet::numeric
