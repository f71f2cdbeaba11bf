#include "Messages.h"
#include "Commands.h"

#include "text/Utf8.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace numlet::tool {
namespace {

// The characters beyond ASCII that a message does not write as they are:
// the C1 controls, and those that break a line or turn the direction of
// the text around them.
bool Disturbs(std::uint32_t c)
{
    return (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

} // namespace

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    std::size_t characters = 0;
    std::size_t i = 0;
    for (; i < text.size() && characters < kQuotedCharacters; ++characters) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        std::uint32_t codePoint = 0;
        const std::size_t length =
            numlet::text::Utf8Decode(text.data() + i, text.size() - i, &codePoint);
        if (length > 1 && !Disturbs(codePoint)) {
            out.append(text.data() + i, length);
            i += length;
            continue;
        }
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += static_cast<char>(byte);
        }
        ++i;
    }
    if (i < text.size()) out += "...";
    return out + '"';
}

bool OutputWritten(const std::string& command)
{
    // The stream stops writing at its first failure; the C stream behind
    // it keeps the error and, on a second flush, its reason.
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && std::cout && !std::ferror(stdout)) return true;
    std::cerr << command << ": cannot write standard output";
    if (error != 0) std::cerr << ": " << std::strerror(error);
    std::cerr << "\n";
    return false;
}

CLI::Validator WholeNumber(long long min, long long max)
{
    auto check = [min, max](std::string& text) -> std::string {
        long long value = 0;
        const char* first = text.data();
        const char* last = first + text.size();
        if (last - first > 1 && first[0] == '+' && first[1] != '-') ++first;
        const auto [end, error] = std::from_chars(first, last, value);
        if (first == last || end != last || (error != std::errc() &&
                                              error != std::errc::result_out_of_range)) {
            return "not a whole number: " + Quoted(text);
        }
        if (error != std::errc() || value < min || value > max) {
            return "out of range " + std::to_string(min) + " to " + std::to_string(max) + ": " +
                   Quoted(text);
        }
        // Written back in decimal, which CLI11 then reads (it would take
        // "010" as octal).
        text = std::to_string(value);
        return "";
    };
    return CLI::Validator(check, "", "whole number");
}

} // namespace numlet::tool
