/*
 * Formats text, integers and doubles into a fixed buffer. Characters reach it through Char, Put
 * and Repeat, which keep length_ at or below limit_, so the other methods can ask for more than
 * fits. A double is first converted to decimal digits, then its full printed length is worked out,
 * and only then are padding and body written, left to right.
 */
#include "numeric/Writer.h"

#include "numeric/DigitWriter.h"
#include "numeric/Digits.h"

#include <algorithm>
#include <cstring>

namespace numlet::numeric {

BoundedWriter& BoundedWriter::Repeat(char c, std::int64_t count)
{
    if (count <= 0) return *this;
    // The minimum is taken in 64 bits, before narrowing, so a huge count is not cut down where
    // size_t has 32 bits.
    const std::size_t n = static_cast<std::size_t>(
        std::min<std::int64_t>(count, static_cast<std::int64_t>(limit_ - length_)));
    if (n == 0) return *this;
    std::memset(out_ + length_, c, n);
    length_ += n;
    return *this;
}

BoundedWriter& BoundedWriter::TextN(const char* s, std::int64_t limit)
{
    // A negative precision means the whole string, as in printf.
    std::size_t n = 0;
    const std::size_t room = limit_ - length_;
    // The scan stops at the cap before reading s[n], so a text with a limit needs no terminator
    // within it.
    const std::size_t cap = limit < 0
        ? room
        : static_cast<std::size_t>(std::min<std::int64_t>(limit, static_cast<std::int64_t>(room)));
    while (n < cap && s[n] != '\0') ++n;
    Put(s, n);
    return *this;
}

BoundedWriter& BoundedWriter::Signed(long value)
{
    if (value < 0) {
        Char('-');
        // Negating in unsigned arithmetic gives the magnitude even of the smallest long, whose
        // positive value does not fit a long.
        return Unsigned(0ul - static_cast<unsigned long>(value));
    }
    return Unsigned(static_cast<unsigned long>(value));
}

BoundedWriter& BoundedWriter::Unsigned(unsigned long value)
{
    char buf[24];
    const int count = DigitCount(value);
    WriteDigits(buf, value, count);
    return Put(buf, static_cast<std::size_t>(count));
}

void BoundedWriter::Pad(std::int64_t width, std::int64_t length)
{
    if (width > length) Repeat(' ', width - length);
}

BoundedWriter& BoundedWriter::Digits(const DecimalDigits& d, std::int64_t from,
                                 std::int64_t count)
{
    if (count <= 0) return *this;
    std::int64_t stored = 0;
    if (from < d.stored) {
        stored = std::min<std::int64_t>(count, d.stored - from);
        Put(d.digit + from, static_cast<std::size_t>(stored));
    }
    return Repeat('0', count - stored);
}

void BoundedWriter::FixedBody(const DecimalDigits& d, std::int64_t precision, char point)
{
    if (d.negative) Char('-');
    if (d.decpt > 0) {
        Digits(d, 0, d.decpt);
    } else {
        Char('0');
    }
    if (precision <= 0) return;
    Char(point);
    // Zeros between the point and the first digit: digit 5 with decpt -2 and precision 4 gives two
    // zeros, then "50", so 0.0050.
    const std::int64_t zeros = d.decpt < 0 ? std::min<std::int64_t>(-std::int64_t{d.decpt}, precision) : 0;
    Repeat('0', zeros);
    Digits(d, std::max(d.decpt, 0), precision - zeros);
}

BoundedWriter& BoundedWriter::Fixed(double value, int precision, char point)
{
    return Fixed(value, 0, precision, point);
}

BoundedWriter& BoundedWriter::Fixed(double value, int width, int precision, char point)
{
    const std::int64_t p = precision < 0 ? kDefaultPrecision : precision;
    const DecimalDigits d = ToDecimalPlaces(value, p);
    std::int64_t length;
    if (!d.finite) {
        length = d.negative ? 4 : 3;
    } else {
        length = (d.negative ? 1 : 0) + std::max(d.decpt, 1) + (p > 0 ? 1 + p : 0);
    }
    const std::int64_t w = width;
    Pad(w, length);
    if (d.finite) {
        FixedBody(d, p, point);
    } else {
        Text(SpecialText(d));
    }
    // At most one of the two Pad calls writes: width -8 with length 5 adds three spaces here and
    // none before.
    Pad(-w, length);
    return *this;
}



} // namespace numlet::numeric
