// What the tool says on standard error: user texts quoted safely, the
// output's write errors, the exit codes.
#ifndef NUMLET_TOOLS_MESSAGES_H
#define NUMLET_TOOLS_MESSAGES_H

#include <string>
#include <string_view>

namespace numlet::tool {

// Exit code for a failure of the run: a missing font, a failed write.
constexpr int kRunError = 1;
// Exit code for bad input: an unknown option, an unparsable value, a name
// over the work budget.
constexpr int kUsageError = 2;

// Most characters of a user's text that a message shows.
constexpr std::size_t kQuotedCharacters = 60;

// `text` between double quotes for a message: each byte of a control
// character (C0, DEL, C1), of a line or paragraph separator (U+2028,
// U+2029), of a direction mark or control (U+061C, U+200E, U+200F, U+202A
// to U+202E, U+2066 to U+2069) and each byte that begins no well-formed
// UTF-8 sequence written as \xNN, '"' and '\' with a backslash; after
// kQuotedCharacters characters the rest is left out and "..." marks the
// cut: "abc", "a\x1b[0m", "\xff\xfe", "xxx...".
std::string Quoted(std::string_view text);

// Flushes standard output; false, after a message on standard error
// naming `command` ("numlet format"), when anything written to it was
// lost.
bool OutputWritten(const std::string& command);

} // namespace numlet::tool

#endif
