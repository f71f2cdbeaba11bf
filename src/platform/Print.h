// Bounded, truncating printf-style output with the digit rules of Digits.h.
//
// A BoundedText writes into `capacity` bytes: at most capacity - 1
// characters, always followed by a terminator. Output past that is dropped,
// and no digit beyond it is generated, so a huge precision costs no more
// than the characters that fit.
//
// The pieces follow printf's conversions:
//   Char       %c          Text      %s         TextN    %.*s
//   Signed     %d, %ld     Unsigned  %lu
//   Fixed      %.*f, %*.*f (negative precision: 6; negative width: left
//                           aligned in a field of its magnitude)
//   Exponent   %.*e        (at least two exponent digits)
// Infinities and NaN print as "inf" and "nan", with "-" for a set sign bit,
// padded to the field width like any other text.
#ifndef NUMLET_PLATFORM_PRINT_H
#define NUMLET_PLATFORM_PRINT_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace numlet::platform {

struct DecimalDigits;

class BoundedText {
public:
    BoundedText(char* out, std::size_t capacity);

    BoundedText& Char(char c)
    {
        if (length_ < limit_) {
            out_[length_++] = c;
            out_[length_] = '\0';
        }
        return *this;
    }
    BoundedText& Repeat(char c, std::int64_t count);
    BoundedText& Text(const char* s);
    BoundedText& TextN(const char* s, std::int64_t limit);
    BoundedText& Signed(long value);
    BoundedText& Unsigned(unsigned long value);
    BoundedText& Fixed(double value, int precision, char point);
    BoundedText& Fixed(double value, int width, int precision, char point);
    BoundedText& Exponent(double value, int precision, char point);
    // Digits [from, from + count) of a conversion, "0" past its stored ones.
    BoundedText& Digits(const DecimalDigits& d, std::int64_t from, std::int64_t count);

    std::size_t Length() const { return length_; }

private:
    void Put(const char* s, std::size_t n)
    {
        if (n > limit_ - length_) n = limit_ - length_;
        if (n == 0) return;
        std::memcpy(out_ + length_, s, n);
        length_ += n;
        out_[length_] = '\0';
    }
    void FixedBody(const DecimalDigits& d, std::int64_t precision, char point);
    void Pad(std::int64_t width, std::int64_t length);

    char* out_;
    std::size_t limit_;  // characters that fit
    std::size_t length_; // characters written
};

// The decimal point of the process's current C locale, for the one print
// that follows it.
char CurrentDecimalPoint();

} // namespace numlet::platform

#endif
