#include "format/forms/Forms.h"

#include "numeric/Decimal17.h"

#include <cmath>
#include <cstring>

namespace numlet::forms {
namespace {

// The plain text keeps up to this many zeros after the digits; past them
// the exponent form takes over.
constexpr int kTrailingZerosShown = 3;

// The digit area: kDigitLead bytes that are not '0' in front of the digits,
// so that a word read back from the last digit stops at the first one, and
// room behind them for the layout's fixed-size copies.
constexpr int kDigitLead = 8;
constexpr std::size_t kDigitCopy = 24;
constexpr std::size_t kDigitArea = kDigitLead + kDigitCopy + numeric::kSignificantDigits;

// `count` (>= 1) digits without their trailing zeros; the first digit is not
// '0'. A word at a time where the byte order allows: its highest non-'0'
// byte is the last digit kept.
int WithoutTrailingZeros(const char* digits, int count)
{
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    for (;;) {
        std::uint64_t word;
        std::memcpy(&word, digits + count - 8, 8);
        word ^= numeric::kAsciiZeros;
        if (word != 0) return count - numeric::LeadingZeroBytes(word);
        count -= 8;
    }
#else
    while (count > 1 && digits[count - 1] == '0') --count;
    return count;
#endif
}

// The layout of WriteSignificantText for `count` (0 to 17) digits at
// `digits` (kDigitCopy bytes readable past the first), into `out`, which
// holds kSignificantTextRoom bytes; terminated. Returns the length. The
// digits are copied in fixed-size pieces, past the text's end. Without
// `pointWithoutDigits` zero is "0", not "0." (negative zero keeps "-0.").
std::size_t LayOutSignificant(char* out, const char* digits, int count, int decpt, bool negative,
                              bool pointWithoutDigits)
{
    char* p = out;
    *p = '-';
    p += negative;
    if (decpt < 0 || decpt > count + kTrailingZerosShown) {
        p[0] = digits[0];
        p[1] = '.';
        std::memcpy(p + 2, digits + 1, kDigitCopy);
        p += count >= 2 ? count + 1 : 1;
        *p++ = 'e';
        const int exponent = decpt - 1;
        *p = '-';
        p += exponent < 0;
        unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
        if (magnitude >= 100) {
            *p++ = static_cast<char>('0' + magnitude / 100);
            magnitude %= 100;
            std::memcpy(p, numeric::kDigitPairs + 2 * magnitude, 2);
            p += 2;
        } else if (magnitude >= 10) {
            std::memcpy(p, numeric::kDigitPairs + 2 * magnitude, 2);
            p += 2;
        } else {
            *p++ = static_cast<char>('0' + magnitude);
        }
    } else if (decpt == 0) {
        p[0] = '0';
        p[1] = '.';
        std::memcpy(p + 2, digits, kDigitCopy);
        p += count == 0 && !negative && !pointWithoutDigits ? 1 : 2 + count;
    } else if (decpt < count) {
        std::memcpy(p, digits, kDigitCopy);
        p[decpt] = '.';
        std::memcpy(p + decpt + 1, digits + decpt, kDigitCopy);
        p += count + 1;
    } else {
        // Up to kTrailingZerosShown zeros after the digits.
        std::memcpy(p, digits, kDigitCopy);
        std::memcpy(p + count, "000", kTrailingZerosShown);
        p += decpt;
    }
    *p = '\0';
    return static_cast<std::size_t>(p - out);
}

} // namespace

std::size_t WriteSignificantValue(char* text, double value, int count, bool pointWithoutDigits)
{
    char area[kDigitArea];
    std::memset(area, 0, kDigitLead);
    char* const digits = area + kDigitLead;
    int shown = 0;
    int decpt = 0;
    if (value != 0) {
        const numeric::Decimal17 n = numeric::ToDecimal17(value);
        decpt = n.decpt;
        const numeric::CutDigits cut = numeric::CutHalfUp(n.digits, count);
        if (cut.carry) {
            // "1" and zeros.
            digits[0] = '1';
            shown = 1;
            ++decpt;
        } else if (count <= 8) {
            // One word of lanes, shifted so that the count digits fill its
            // low bytes: the last non-zero one is its highest non-zero byte.
            const std::uint64_t lanes =
                numeric::EightDigitLanes(static_cast<std::uint32_t>(cut.digits)) >> (64 - 8 * count);
            shown = 8 - numeric::LeadingZeroBytes(lanes);
            numeric::StoreBytes(digits, lanes + numeric::kAsciiZeros);
        } else {
            numeric::WriteDigits(digits, cut.digits, count);
            shown = WithoutTrailingZeros(digits, count);
        }
    }
    return LayOutSignificant(text, digits, shown, decpt, std::signbit(value), pointWithoutDigits);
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
