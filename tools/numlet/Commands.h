// The subcommands of the numlet tool. Each Add function registers its
// subcommand on the app; the returned runner is called when the subcommand
// was given and returns the process exit code.
#ifndef NUMLET_TOOLS_COMMANDS_H
#define NUMLET_TOOLS_COMMANDS_H

#include <CLI/CLI.hpp>

#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace numlet::tool {

using Runner = std::function<int()>;

// Exit code for bad input: an unknown option, an unparsable value.
constexpr int kUsageError = 2;

// Reads one line of standard input into `line` without its line end, LF or
// CRLF; false at the end of the input.
inline bool ReadInputLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Also takes the values of a format command out of `args`, the command line
// that is parsed next.
Runner AddFormatCommand(CLI::App& app, std::vector<std::string>& args);
Runner AddShortenCommand(CLI::App& app);
Runner AddSplitCommand(CLI::App& app);
Runner AddExtendCommand(CLI::App& app);

} // namespace numlet::tool

#endif
