#ifndef NUMLET_TOOLS_VALUEPARSING_H
#define NUMLET_TOOLS_VALUEPARSING_H

#include <string>
#include <string_view>

namespace numlet::tool {

// A value read from the command line or standard input, or why there is
// none.
struct ParsedValue {
    enum Status { kValue, kNotANumber, kOutOfRange };
    Status status = kNotANumber;
    double value = 0;
};

// Parses a double written as a decimal or hexadecimal floating literal
// ("1.5e3", "-0x1.8p1"), "inf", "infinity" or "nan" (case-insensitive),
// with an optional sign and surrounding blanks; nothing else. A literal
// whose magnitude lies beyond the double range, or that is too small for
// any double above zero, is out of range. Independent of the locale.
ParsedValue ReadValue(std::string_view text);

// What ReadValue found wrong with `text`, for a message, the text quoted
// as Quoted quotes it: not a number: "x"; out of range: "1e309" (beyond
// the doubles).
std::string DescribeRejection(const ParsedValue& parsed, std::string_view text);

} // namespace numlet::tool

#endif
