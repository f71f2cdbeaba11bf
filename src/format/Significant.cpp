#include "format/Item.h"

#include "numeric/Digits.h"
#include "numeric/Writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace numlet {
namespace {

// Digits start at text + 3, leaving room for "-" and "0." in front.
constexpr int kDigitOffset = 3;
constexpr int kDigitRoom = NUMLET_MIN_BUFFER_SIZE - kDigitOffset;

} // namespace

char* QINumletItem_c::FormatSignificant(int count, double value)
{
    if (!std::isfinite(value)) return nullptr;
    const int n = count < 0 ? 15 : count;
    // A count of 0 asks for no digit at all: there is no text to write.
    if (n == 0) return nullptr;
    // Digits past the 17th are zeros, which the trimming below removes.
    const int converted = std::min(n, 17);
    int decpt;
    bool negative;
    char* digits = text + kDigitOffset;
    if (numeric::SignificantToBuffer(digits, kDigitRoom, value, converted,
                                      &decpt, &negative) != 0) {
        return nullptr;
    }
    int length = converted;
    while (length > 0 && digits[length - 1] == '0') --length;
    return PlaceDecimalPoint(decpt, length, negative);
}

char* QINumletItem_c::PlaceDecimalPoint(int decpt, int length, bool negative)
{
    char* digits = text + kDigitOffset;
    char* start = digits;
    if (decpt < 0 || decpt > length + 3) {
        int end = length;
        if (length >= 2) {
            std::memmove(digits + 2, digits + 1, static_cast<std::size_t>(length - 1));
            digits[1] = '.';
            end = length + 1;
        }
        numeric::BoundedWriter(digits + end, 6).Char('e').Signed(decpt - 1);
    } else if (decpt == 0) {
        text[1] = '0';
        text[2] = '.';
        digits[length] = '\0';
        start = text + 1;
    } else if (decpt <= length) {
        if (decpt < length) {
            std::memmove(digits + decpt + 1, digits + decpt,
                         static_cast<std::size_t>(length - decpt));
            digits[decpt] = '.';
            digits[length + 1] = '\0';
        } else {
            digits[length] = '\0';
        }
    } else {
        std::memset(digits + length, '0', static_cast<std::size_t>(decpt - length));
        digits[decpt] = '\0';
    }
    if (negative) *--start = '-';
    return start;
}

} // namespace numlet
