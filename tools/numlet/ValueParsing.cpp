/*
 * Turns text into a double or a reason for refusing it. Blanks, sign and hexadecimal prefix are
 * taken off by hand, std::from_chars reads the rest, and the resulting status picks the wording of
 * the message.
 */
#include "ValueParsing.h"

#include "Messages.h"

#include <charconv>

namespace numlet::tool {

ParsedValue ReadValue(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);

    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    auto format = std::chars_format::general;
    // The hex format of from_chars accepts no 0x, so it is cut off here. A bare "0x" stays in the
    // general format, which stops after the 0 and is refused below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        format = std::chars_format::hex;
        text.remove_prefix(2);
    }
    ParsedValue parsed;
    // from_chars takes no sign of its own here: a second sign is an error.
    if (text.empty() || text.front() == '-' || text.front() == '+') return parsed;

    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, format);
    // Tested before the range, so "1e999x" is not a number rather than out of range.
    if (end != text.data() + text.size()) return parsed;
    if (error == std::errc::result_out_of_range) {
        parsed.status = ParsedValue::kOutOfRange;
        return parsed;
    }
    if (error != std::errc()) return parsed;
    parsed.status = ParsedValue::kValue;
    // "-0x1.8p1" is read as 3 and becomes -3.
    parsed.value = negative ? -value : value;
    return parsed;
}

std::string DescribeRejection(const ParsedValue& parsed, std::string_view text)
{
    const char* what =
        parsed.status == ParsedValue::kOutOfRange ? "out of range: " : "not a number: ";
    return what + Quoted(text);
}

} // namespace numlet::tool
