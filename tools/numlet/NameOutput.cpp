#include "NameOutput.h"

#include "Numlet.h"

#include <cstdio>
#include <iostream>

namespace numlet::tool {

void AddSplitOptions(CLI::App& command, NameOptionsHost& settings, const char* prefixHelp,
                     const char* suffixHelp)
{
    command.add_option("--prefix-separators", settings.prefixSeparators, prefixHelp)
        ->default_val(".");
    command.add_option("--suffix-separators", settings.suffixSeparators, suffixHelp)
        ->default_val(".");
    command.add_option("--prefix-count", settings.prefixCount,
                       "The prefix ends at this prefix separator from the start")
        ->default_val(1);
    command.add_option("--suffix-count", settings.suffixCount,
                       "The suffix begins at this suffix separator from the end")
        ->default_val(1);
    command.add_flag("--no-prefix", settings.noPrefix, "Split no prefix off");
    command.add_flag("--no-suffix", settings.noSuffix, "Split no suffix off");
}

void AddCodePageOption(CLI::App& command, int& codePage)
{
    command.add_option("--code-page", codePage,
                       "Code page of the names: 0 (single-byte), 932, 936, 949 or 950")
        ->default_val(0);
}

bool UseCodePage(int codePage, const char* command)
{
    if (SetMultibyteCodePage(codePage) == 0) return true;
    std::cerr << "numlet " << command << ": unknown code page " << codePage
              << " (known: 0, 932, 936, 949, 950)\n";
    return false;
}

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace numlet::tool
