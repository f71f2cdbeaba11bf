#ifndef NUMLET_TOOLS_VALUEPARSING_H
#define NUMLET_TOOLS_VALUEPARSING_H

#include <optional>
#include <string_view>

namespace numlet::tool {

// Parses a double written as a decimal or hexadecimal floating literal
// ("1.5e3", "-0x1.8p1"), "inf", "infinity" or "nan" (case-insensitive),
// with an optional sign and surrounding blanks; nothing else. Independent of
// the locale.
std::optional<double> ParseValue(std::string_view text);

} // namespace numlet::tool

#endif
