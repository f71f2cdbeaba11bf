// Shared pieces of the name subcommands: code-page selection and output.
#ifndef NUMLET_TOOLS_NAMEOUTPUT_H
#define NUMLET_TOOLS_NAMEOUTPUT_H

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

namespace numlet::tool {

// Adds --code-page to `command`, stored into `codePage`.
void AddCodePageOption(CLI::App& command, int& codePage);

// Selects `codePage` for the names that follow; false, after a message on
// standard error naming `command`, for a code page the library refuses.
bool UseCodePage(int codePage, const char* command);

// `text` as a JSON string. Each byte from 0x80 up is written as the code
// point of the same number (\u0080 to \u00ff), so that the bytes of any
// code page come back exactly.
std::string JsonString(std::string_view text);

} // namespace numlet::tool

#endif
