/*
 * Adds the split and code page options to a CLI11 command, and later serves the run: selects the
 * code page, checks a name's length and writes text as JSON. The options write straight into the
 * caller's variables during parsing. The code page takes three steps: AddCodePageOption stores a
 * marker, parsing may replace it, and UseCodePage turns a marker still there into the locale's
 * page and selects the page in the library. Failed checks at run time return false after a
 * message, and the caller picks the exit code.
 */
#include "NameOutput.h"
#include "Commands.h"

#include "Numlet.h"
#include "numlet/CodePage.h"
#include "text/Utf8.h"

#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <iostream>

namespace numlet::tool {

// The options and both callbacks keep references to `settings`, so it must stay in place until the
// command line is parsed.
void AddSplitOptions(CLI::App& command, NameOptionsHost& settings, const char* prefixHelp,
                     const char* suffixHelp)
{
    command.add_option("--prefix-separators", settings.prefixSeparators, prefixHelp)
        ->default_val(".");
    command.add_option("--suffix-separators", settings.suffixSeparators, suffixHelp)
        ->default_val(".");
    command.add_option("--prefix-count", settings.prefixCount,
                       "The prefix ends at this prefix separator from the start")
        ->transform(WholeNumber(INT_MIN, INT_MAX))
        ->type_name("N")
        ->default_val(1);
    command.add_option("--suffix-count", settings.suffixCount,
                       "The suffix begins at this suffix separator from the end")
        ->transform(WholeNumber(INT_MIN, INT_MAX))
        ->type_name("N")
        ->default_val(1);
    command.add_flag_callback("--no-prefix", [&settings] { settings.hasPrefix = false; },
                              "Split no prefix off");
    command.add_flag_callback("--no-suffix", [&settings] { settings.hasSuffix = false; },
                              "Split no suffix off");
}

bool WithinWorkBudget(std::string_view name, const std::string& where)
{
    // The limit itself still passes: 1030 bytes are accepted, 1031 are not.
    if (name.size() <= NUMLET_NAME_WORK_BUDGET) return true;
    // Results printed so far go out first, so that the message follows them when both streams end
    // up in one place.
    std::cout.flush();
    std::cerr << where << "a name of " << name.size() << " bytes is over the limit of "
              << NUMLET_NAME_WORK_BUDGET << " bytes: " << Quoted(name) << "\n";
    return false;
}

namespace {

// Takes a copy, which it lowercases in place. The cast to unsigned char matters because
// std::tolower is undefined for negative values.
bool IsUtf8Name(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "utf-8" || text == "utf8";
}

} // namespace

void AddCodePageOption(CLI::App& command, int& codePage)
{
    // Set before parsing: the callback below runs only when the option is given, so the marker
    // survives otherwise.
    codePage = kCodePageFromLocale;
    command
        .add_option_function<std::string>(
            "--code-page",
            [&codePage](const std::string& value) {
                if (IsUtf8Name(value)) {
                    codePage = NUMLET_CODE_PAGE_UTF8;
                    return;
                }
                // Receives how many characters std::stoi read. For "932x" that is 3 of 4, so the
                // value is refused; a value that throws is refused through end = 0.
                std::size_t end = 0;
                try {
                    codePage = std::stoi(value, &end);
                } catch (const std::exception&) {
                    end = 0;
                }
                // (INT_MIN stands for "from the locale" and is no page.)
                if (end == 0 || end != value.size() || codePage == kCodePageFromLocale) {
                    throw CLI::ValidationError("--code-page",
                                               "not utf-8 or a code page number: " +
                                                   Quoted(value));
                }
            },
            "Code page of the names: utf-8 (65001), 0 (single-byte), 932, 936, 949 or 950; "
            "default: utf-8 when the locale's character set is UTF-8 (LC_ALL, LC_CTYPE, LANG), "
            "else 0")
        ->type_name("PAGE");
}

int LocaleCodePage()
{
    // The locale is asked and put back, so that nothing else in the tool
    // depends on it.
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied because the next setlocale call may overwrite the string that `current` points to.
    const std::string previous = current != nullptr ? current : "C";
    int page = NUMLET_CODE_PAGE_SINGLE_BYTE;
    // Null means that the environment names a locale the system does not have; the single-byte
    // page then stays.
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const char* codeset = nl_langinfo(CODESET);
        if (codeset != nullptr && IsUtf8Name(codeset)) page = NUMLET_CODE_PAGE_UTF8;
    }
    std::setlocale(LC_CTYPE, previous.c_str());
    return page;
}

bool UseCodePage(int& codePage, const char* command)
{
    // Written back to the caller's variable, so that later readers get a real page number and not
    // the marker.
    if (codePage == kCodePageFromLocale) codePage = LocaleCodePage();
    if (SetMultibyteCodePage(codePage) == 0) return true;
    std::cerr << "numlet " << command << ": --code-page: unknown code page: \"" << codePage
              << "\"; use utf-8 (65001), 0, 932, 936, 949 or 950\n";
    return false;
}

std::string JsonString(std::string_view text, bool utf8)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char byte = static_cast<unsigned char>(c);
        if (utf8 && byte >= 0x80) {
            const std::size_t length =
                numlet::text::Utf8SequenceLength(text.data() + i, text.size() - i);
            if (length > 1) {
                out.append(text.data() + i, length);
                // The loop's own ++i steps over the last byte of the sequence.
                i += length - 1;
                continue;
            }
        }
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
