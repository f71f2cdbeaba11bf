// An exact reference for the 17-digit conversions: the C library prints the
// exact binary value, and the 17 digits are rounded from that text by
// decimal-string arithmetic. Slow; for tests only.
#ifndef NUMLET_TESTS_EXACTREFERENCE_H
#define NUMLET_TESTS_EXACTREFERENCE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace numlet::reference {

// Significant decimal digits of a double's exact value, plus a margin: m * 2^e
// with m odd has those of m * 5^-e when e < 0, and is an integer otherwise.
inline int ExactDigits(double magnitude)
{
    int exponent;
    double m = std::ldexp(std::frexp(magnitude, &exponent), 53);
    exponent -= 53;
    while (std::fmod(m, 2.0) == 0) {
        m /= 2;
        ++exponent;
    }
    const double digits = exponent >= 0 ? std::log10(magnitude)
                                        : std::log10(m) - exponent * std::log10(5.0);
    return static_cast<int>(digits) + 3;
}

// The exact reference: glibc prints the exact binary value; 17 digits are
// rounded from it (ties to even), and shorter results half up from those.
inline std::string Reference17(double magnitude, int* decpt)
{
    char buf[1000];
    std::snprintf(buf, sizeof buf, "%.40e", magnitude);
    std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 40);
    std::string rest = digits.substr(17);
    if (rest == "5" + std::string(rest.size() - 1, '0')) {
        // Possibly rounded onto the tie: take the whole exact expansion.
        const int precision = std::max(ExactDigits(magnitude), 40);
        std::snprintf(buf, sizeof buf, "%.*e", precision, magnitude);
        digits = std::string(1, buf[0]) + std::string(buf + 2, static_cast<std::size_t>(precision));
        rest = digits.substr(17);
    }
    int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    std::string head = digits.substr(0, 17);
    const std::string half = "5" + std::string(rest.size() - 1, '0');
    const int compare = rest.compare(half);
    const bool up = compare > 0 || (compare == 0 && (head.back() - '0') % 2 == 1);
    if (up) {
        int i = 16;
        while (i >= 0 && head[i] == '9') head[i--] = '0';
        if (i < 0) {
            head = "1" + head.substr(0, 16);
            ++exponent;
        } else {
            ++head[i];
        }
    }
    *decpt = exponent + 1;
    return head;
}

} // namespace numlet::reference

#endif
