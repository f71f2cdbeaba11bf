// The contract of a buffer export's result, shared by the numeric targets.
#ifndef NUMLET_FUZZ_FORMATCHECK_H
#define NUMLET_FUZZ_FORMATCHECK_H

#include "FuzzInput.h"

#include "Numlet.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace numlet::fuzz {

// A size read from the input: 0 to 4096 bytes, or with `negative` a size
// below zero.
inline int BufferSize(Input& in, bool negative)
{
    const int raw = static_cast<int>(in.Unsigned(2));
    if (negative) return raw == 0xFFFF ? INT_MIN : -1 - raw;
    return raw % 4097;
}

// Checks what a buffer export left: the error result with nothing written
// for a missing or small buffer, otherwise a terminated ASCII text inside
// the buffer whose length is the result. Returns that length.
inline std::size_t CheckBufferResult(unsigned result, ExactBuffer* buffer, int size)
{
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) {
        NUMLET_FUZZ_CHECK(result == NUMLET_BUFFER_ERROR);
        NUMLET_FUZZ_CHECK(buffer == nullptr || buffer->Untouched());
        return 0;
    }
    NUMLET_FUZZ_CHECK(result < static_cast<unsigned>(size));
    NUMLET_FUZZ_CHECK(buffer->TextLength() == result);
    for (unsigned i = 0; i < result; ++i) {
        const unsigned char c = static_cast<unsigned char>(buffer->data()[i]);
        NUMLET_FUZZ_CHECK(c >= 0x20 && c < 0x7f);
    }
    return result;
}

// The meaning of an uncut text of a finite value: read back, it lies within
// one unit of the value, plus the relative error of 17 digits and of reading
// them. The unit is the largest of the text's last printed digit, the last
// of `places` decimals (when `places` >= 0) and the last of `count`
// significant digits (when `count` > 0), since the forms round at those
// before they pad or scale. `relative` is the error of the arithmetic that
// made the digits, relative to the value.
inline void CheckMeaning(const char* text, std::size_t length, double value, int places, int count,
                         long double relative = 4e-16L)
{
    const std::string copy(text, length);
    const char* p = copy.c_str();
    while (*p == ' ') ++p;
    if (*p == '-') ++p;
    int decimals = 0;
    bool point = false;
    for (; (*p >= '0' && *p <= '9') || *p == '.'; ++p) {
        if (*p == '.') {
            point = true;
        } else if (point) {
            ++decimals;
        }
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    double unit = std::pow(10.0, exponent - decimals);
    if (places >= 0) unit = std::fmax(unit, std::pow(10.0, -places));
    if (count > 0 && value != 0) {
        const double lead = std::floor(std::log10(std::fabs(value)));
        unit = std::fmax(unit, std::pow(10.0, lead - count + 1));
    }
    // Read wider than a double: a text rounded up past the largest double
    // still has its meaning.
    const long double read = std::strtold(copy.c_str(), nullptr);
    const long double tolerance = static_cast<long double>(unit) +
        std::fabs(static_cast<long double>(value)) * relative + 1e-323L;
    NUMLET_FUZZ_CHECK(std::fabs(read - static_cast<long double>(value)) <= tolerance);
}

} // namespace numlet::fuzz

#endif
