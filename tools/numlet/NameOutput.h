// Shared pieces of the name subcommands: code-page selection and output.
#ifndef NUMLET_TOOLS_NAMEOUTPUT_H
#define NUMLET_TOOLS_NAMEOUTPUT_H

#include "Numlet.h"
#include "hosts/PlainHosts.h"

#include <CLI/CLI.hpp>

#include <climits>
#include <string>
#include <string_view>

namespace numlet::tool {

// The name settings of the command line, answered through the host
// interface.
using NameOptionsHost = hosts::BasicNameHost<std::string>;

// Adds the split options shared by split and shorten to `command`: both
// separator sets with their help texts, both counts, --no-prefix and
// --no-suffix.
void AddSplitOptions(CLI::App& command, NameOptionsHost& settings, const char* prefixHelp,
                     const char* suffixHelp);

// True when `name` lies within the NUMLET_NAME_WORK_BUDGET (1030) bytes
// that the name functions work on; else false after a message on standard
// error that begins with `where` ("numlet split: line 3: "): a name of
// 3008 bytes is over the limit of 1030 bytes: "Sys.xxx...".
bool WithinWorkBudget(std::string_view name, const std::string& where);

// Adds --code-page to `command`, stored into `codePage`: "utf-8" (or
// "utf8", any case) and the numbers the library knows. Without the option
// `codePage` stays kCodePageFromLocale.
constexpr int kCodePageFromLocale = INT_MIN;
void AddCodePageOption(CLI::App& command, int& codePage);

// The code page of the user's locale: UTF-8 when the character set of
// setlocale(LC_CTYPE, "") is UTF-8 (so LC_ALL, LC_CTYPE and LANG count),
// else the single-byte page.
int LocaleCodePage();

// Selects `codePage` for the names that follow, first replacing
// kCodePageFromLocale with LocaleCodePage(); false, after a message on
// standard error naming `command`, for a code page the library refuses.
bool UseCodePage(int& codePage, const char* command);

// `text` as a JSON string. Each byte from 0x80 up is written as the code
// point of the same number (\u0080 to \u00ff), so that the bytes of any
// code page come back exactly; with `utf8`, a well-formed UTF-8 sequence is
// written as itself, and only the other bytes from 0x80 up so.
std::string JsonString(std::string_view text, bool utf8);

} // namespace numlet::tool

#endif
