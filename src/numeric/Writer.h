// Bounded, truncating printf-style output with the digit rules of Digits.h.
//
// A BoundedWriter writes into `capacity` bytes (at least one): at most
// capacity - 1 characters. Output past that is dropped, and no digit beyond
// it is generated, so a huge precision costs no more than the characters
// that fit. The text is terminated once, by Finish(), which gives its length.
//
// The pieces follow printf's conversions:
//   Char       %c          Text      %s         TextN    %.*s
//   Signed     %d, %ld     Unsigned  %lu
//   Fixed      %.*f, %*.*f (negative precision: 6; negative width: left
//                           aligned in a field of its magnitude)
// Infinities and NaN print as "inf" and "nan", with "-" for a set sign bit,
// padded to the field width like any other text.
#ifndef NUMLET_NUMERIC_WRITER_H
#define NUMLET_NUMERIC_WRITER_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace numlet::numeric {

struct DecimalDigits;

// printf's precision when none (a negative one) is given.
inline constexpr int kDefaultPrecision = 6;

class BoundedWriter {
public:
    BoundedWriter(char* out, std::size_t capacity)
        : out_(out), limit_(capacity - 1), length_(0)
    {
    }

    BoundedWriter& Char(char c)
    {
        if (length_ < limit_) out_[length_++] = c;
        return *this;
    }
    BoundedWriter& Put(const char* s, std::size_t n)
    {
        if (n > limit_ - length_) n = limit_ - length_;
        std::memcpy(out_ + length_, s, n);
        length_ += n;
        return *this;
    }
    BoundedWriter& Repeat(char c, std::int64_t count);
    BoundedWriter& Text(const char* s) { return Put(s, std::strlen(s)); }
    BoundedWriter& TextN(const char* s, std::int64_t limit);
    BoundedWriter& Signed(long value);
    BoundedWriter& Unsigned(unsigned long value);
    BoundedWriter& Fixed(double value, int precision, char point);
    BoundedWriter& Fixed(double value, int width, int precision, char point);
    // Digits [from, from + count) of a conversion, "0" past its stored ones.
    BoundedWriter& Digits(const DecimalDigits& d, std::int64_t from, std::int64_t count);

    // Terminates the text and gives its length.
    std::size_t Finish()
    {
        out_[length_] = '\0';
        return length_;
    }
    // Characters that still fit.
    std::size_t Room() const { return limit_ - length_; }

private:
    void FixedBody(const DecimalDigits& d, std::int64_t precision, char point);
    void Pad(std::int64_t width, std::int64_t length);

    char* out_;
    std::size_t limit_;  // characters that fit
    std::size_t length_; // characters written
};

} // namespace numlet::numeric

#endif
