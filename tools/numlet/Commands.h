// The subcommands of the numlet tool. Each Add function registers its
// subcommand on the app; the returned runner is called when the subcommand
// was given and returns the process exit code.
#ifndef NUMLET_TOOLS_COMMANDS_H
#define NUMLET_TOOLS_COMMANDS_H

#include "Messages.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace numlet::tool {

using Runner = std::function<int()>;

// Reads one line of standard input into `line` without its line end, LF or
// CRLF; false at the end of the input.
inline bool ReadInputLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// A transform for a whole-number option: a decimal integer from `min` to
// `max`, with an optional sign ("010" is ten); it adds nothing to --help.
// Refused: not a whole number: "x"; out of range 0 to 4096: "5000".
CLI::Validator WholeNumber(long long min, long long max);

// Also takes the values of a format command out of `args`, the command line
// that is parsed next.
Runner AddFormatCommand(CLI::App& app, std::vector<std::string>& args);
Runner AddShortenCommand(CLI::App& app);
Runner AddSplitCommand(CLI::App& app);
Runner AddExtendCommand(CLI::App& app);

} // namespace numlet::tool

#endif
