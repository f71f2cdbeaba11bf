// The subcommands of the numlet tool. Each Add function registers its
// subcommand on the app; the returned runner is called when the subcommand
// was given and returns the process exit code.
#ifndef NUMLET_TOOLS_COMMANDS_H
#define NUMLET_TOOLS_COMMANDS_H

#include <CLI/CLI.hpp>

#include <functional>

namespace numlet::tool {

using Runner = std::function<int()>;

// Exit code for bad input: an unknown option, an unparsable value.
constexpr int kUsageError = 2;

Runner AddFormatCommand(CLI::App& app);
Runner AddShortenCommand(CLI::App& app);
Runner AddSplitCommand(CLI::App& app);
Runner AddExtendCommand(CLI::App& app);

} // namespace numlet::tool

#endif
