#include "numeric/Writer.h"

#include "numeric/Digits.h"

#include <algorithm>
#include <charconv>
#include <cstring>


namespace numlet::numeric {
namespace {

const char* SpecialText(const DecimalDigits& d)
{
    const bool nan = d.digit[0] == 'n';
    if (d.negative) return nan ? "-nan" : "-inf";
    return nan ? "nan" : "inf";
}

} // namespace

BoundedWriter::BoundedWriter(char* out, std::size_t capacity)
    : out_(out), limit_(capacity > 0 ? capacity - 1 : 0), length_(0)
{
    if (capacity > 0) out_[0] = '\0';
}

BoundedWriter& BoundedWriter::Repeat(char c, std::int64_t count)
{
    if (count <= 0) return *this;
    const std::size_t n = static_cast<std::size_t>(
        std::min<std::int64_t>(count, static_cast<std::int64_t>(limit_ - length_)));
    if (n == 0) return *this;
    std::memset(out_ + length_, c, n);
    length_ += n;
    out_[length_] = '\0';
    return *this;
}

BoundedWriter& BoundedWriter::Text(const char* s)
{
    Put(s, std::strlen(s));
    return *this;
}

BoundedWriter& BoundedWriter::TextN(const char* s, std::int64_t limit)
{
    // A negative precision means the whole string, as in printf.
    std::size_t n = 0;
    const std::size_t room = limit_ - length_;
    const std::size_t cap = limit < 0
        ? room
        : static_cast<std::size_t>(std::min<std::int64_t>(limit, static_cast<std::int64_t>(room)));
    while (n < cap && s[n] != '\0') ++n;
    Put(s, n);
    return *this;
}

BoundedWriter& BoundedWriter::Signed(long value)
{
    char buf[24];
    Put(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf));
    return *this;
}

BoundedWriter& BoundedWriter::Unsigned(unsigned long value)
{
    char buf[24];
    Put(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf));
    return *this;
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
    const std::int64_t p = precision < 0 ? 6 : precision;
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
    Pad(-w, length);
    return *this;
}

BoundedWriter& BoundedWriter::Exponent(double value, int precision, char point)
{
    const std::int64_t p = precision < 0 ? 6 : precision;
    const DecimalDigits d = ToSignificantDigits(value, p + 1);
    if (!d.finite) return Text(SpecialText(d));
    if (d.negative) Char('-');
    Char(d.At(0));
    if (p > 0) {
        Char(point);
        Digits(d, 1, p);
    }
    const int exponent = value == 0 ? 0 : d.decpt - 1;
    Char('e');
    Char(exponent < 0 ? '-' : '+');
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) Char('0');
    return Signed(magnitude);
}


} // namespace numlet::numeric
