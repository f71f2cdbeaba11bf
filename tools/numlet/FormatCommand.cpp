// numlet format: each value (or each line of standard input) as text.
#include "Commands.h"
#include "ValueParsing.h"

#include "Numlet.h"
#include "hosts/PlainHosts.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace numlet::tool {
namespace {

// The command line's settings, answered through the host interface so that
// every setting, the digits of representation 2 included, takes effect.
using FormatSettingsHost = hosts::FormatHost;

// The representations' names, by number: --rep takes a name or a number,
// and the table names its rows so.
constexpr const char* kRepresentationNames[] = {"decimal", "fixed", "significant", "scientific"};

// "decimal (0), fixed (1), significant (2) or scientific (3)".
std::string RepresentationList()
{
    std::string list;
    const int count = static_cast<int>(std::size(kRepresentationNames));
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += i + 1 < count ? ", " : " or ";
        list += std::string(kRepresentationNames[i]) + " (" + std::to_string(i) + ")";
    }
    return list;
}

// The switches that act in each representation; the table shows every
// combination of them.
struct TableRow {
    int representation;
    std::vector<const char*> switches;
};

// The largest buffer a text is formatted into; a text that does not fit
// it is refused rather than written cut.
constexpr std::size_t kLargestBuffer = std::size_t{1} << 26;

struct FormatCommand {
    FormatSettingsHost settings;
    std::vector<std::string> values;
    bool table = false;

    // The whole text: a text that fills the buffer may have been cut, so
    // it is formatted again into one twice the size.
    std::string Format(double value)
    {
        std::vector<char> buffer(4096);
        for (;;) {
            const int size = static_cast<int>(buffer.size());
            const unsigned length =
                fNumletNewIntoBuffer(&settings, value, buffer.data(), size, false);
            if (length < static_cast<unsigned>(size - 1)) return std::string(buffer.data(), length);
            if (buffer.size() >= kLargestBuffer) {
                throw std::length_error("a text is longer than " +
                                        std::to_string(kLargestBuffer - 2) + " bytes");
            }
            buffer.resize(buffer.size() * 2);
        }
    }

    // One row per representation and combination of the switches that act
    // in it, one column per value (an empty one for a missing value); texts
    // quoted so their blanks show.
    void PrintTable(const std::vector<std::optional<double>>& parsed,
                    const std::vector<std::string>& labels)
    {
        const TableRow rows[] = {
            {eRepDecimalPlaces, {"--trim", "--whole"}},
            {eRepFixedPoint, {"--trim", "--whole", "--field-width"}},
            {eRepSignificantDigits, {"--whole"}},
            {eRepScientific,
             {"--always-exponent", "--significant", "--engineering", "--trim", "--whole"}},
        };
        std::vector<std::vector<std::string>> lines{{"representation", "switches"}};
        lines[0].insert(lines[0].end(), labels.begin(), labels.end());
        const FormatSettingsHost base = settings;
        for (const TableRow& row : rows) {
            const unsigned combinations = 1u << row.switches.size();
            for (unsigned mask = 0; mask < combinations; ++mask) {
                settings = base;
                settings.representation = row.representation;
                std::string names;
                for (std::size_t i = 0; i < row.switches.size(); ++i) {
                    const bool on = (mask >> i) & 1u;
                    const std::string name = row.switches[i];
                    if (name == "--trim") settings.trimZeros = on;
                    if (name == "--whole") settings.wholeNumber = on;
                    if (name == "--field-width") settings.fieldWidth = on;
                    if (name == "--always-exponent") settings.alwaysExponent = on;
                    if (name == "--significant") settings.significant = on;
                    if (name == "--engineering") settings.engineering = on;
                    if (on) names += (names.empty() ? "" : " ") + name;
                }
                std::vector<std::string> line{kRepresentationNames[row.representation],
                                              names.empty() ? "-" : names};
                for (const auto& value : parsed) {
                    line.push_back(value ? '"' + Format(*value) + '"' : std::string());
                }
                lines.push_back(std::move(line));
            }
        }
        settings = base;
        std::vector<std::size_t> widths;
        for (const auto& line : lines) {
            widths.resize(std::max(widths.size(), line.size()));
            for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
        }
        for (const auto& line : lines) {
            std::string out;
            for (std::size_t i = 0; i < line.size(); ++i) {
                out += line[i];
                if (i + 1 < line.size()) out += std::string(widths[i] - line[i].size() + 2, ' ');
            }
            out.erase(out.find_last_not_of(' ') + 1); // an empty last column
            std::cout << out << '\n';
        }
    }

    // Values given as arguments are all checked before anything prints.
    int Run()
    {
        std::vector<std::optional<double>> parsed;
        for (const std::string& text : values) {
            const ParsedValue value = ReadValue(text);
            if (value.status != ParsedValue::kValue) {
                std::cerr << "numlet format: " << DescribeRejection(value, text) << "\n";
                return kUsageError;
            }
            parsed.push_back(value.value);
        }
        if (!values.empty()) {
            if (table) {
                PrintTable(parsed, values);
            } else {
                for (const auto& value : parsed) std::cout << Format(*value) << '\n';
            }
            return 0;
        }
        return table ? TableFromInput() : FormatInput();
    }

    // One value per line: an empty line gives an empty line, a line that is
    // no value is reported with its number and the run goes on; exit code 2
    // at the end when any line was rejected.
    int FormatInput()
    {
        int status = 0;
        std::string line;
        for (long long number = 1; ReadInputLine(std::cin, line); ++number) {
            if (!std::cout) break; // the output failed; main reports it
            if (IsBlank(line)) {
                std::cout << '\n';
                continue;
            }
            const ParsedValue value = ReadValue(line);
            if (value.status == ParsedValue::kValue) {
                std::cout << Format(value.value) << '\n';
            } else {
                status = RejectLine(number, value, line);
            }
        }
        return status;
    }

    // The table of the values on standard input, one per line; an empty
    // line gives an empty column.
    int TableFromInput()
    {
        int status = 0;
        std::vector<std::optional<double>> parsed;
        std::vector<std::string> labels;
        std::string line;
        for (long long number = 1; ReadInputLine(std::cin, line); ++number) {
            if (IsBlank(line)) {
                parsed.emplace_back();
                labels.emplace_back();
                continue;
            }
            const ParsedValue value = ReadValue(line);
            if (value.status == ParsedValue::kValue) {
                parsed.push_back(value.value);
                labels.push_back(line);
            } else {
                status = RejectLine(number, value, line);
            }
        }
        if (parsed.empty()) {
            std::cerr << "numlet format: --table needs at least one line\n";
            return kUsageError;
        }
        PrintTable(parsed, labels);
        return status;
    }

    static bool IsBlank(const std::string& line)
    {
        return line.find_first_not_of(" \t") == std::string::npos;
    }

    static int RejectLine(long long number, const ParsedValue& value, const std::string& line)
    {
        std::cout.flush();
        std::cerr << "numlet format: line " << number << ": " << DescribeRejection(value, line)
                  << "\n";
        return kUsageError;
    }
};

const char* const kExamples = R"(
Examples:
  numlet format --precision 2 0.125 -2.5        " 0.13" and "-2.50"
  numlet format --rep fixed --precision 2 --field-width --digits 8 3.14159
                                                "    3.14"
  numlet format --rep significant --digits 3 12345.678
                                                "12300"
  numlet format --rep scientific --always-exponent --precision 2 12345.678
                                                " 1.23e+4"
  numlet format --rep scientific --always-exponent --engineering --precision 2 12345.678
                                                " 12.3e+3"
  numlet format --rep scientific --always-exponent --significant --precision 3 0.00012345
                                                " 1.23e-4"
  numlet format --rep scientific --precision 2 --digits 10 1e12
                                                " 1.00e+12" (outside 1e-5..1e10)
  numlet format --trim --precision 3 0.05       " 0.05"
  numlet format --rep scientific --digits 1 --whole 42
                                                " 42.00" (" 4.20e+1" without --whole)
  numlet format --rep fixed --field-width --digits 6 --whole 42 42.5
                                                "42.00" and " 42.50": the whole
                                                number is not put in the field
  echo 0x1.8p1 | numlet format --precision 1    " 3.0"
  numlet format --table --precision 3 --digits 6 1234.5678 0.000125
                                                every form side by side
  printf '1\n\n2\n' | numlet format --table     the table of standard input, an
                                                empty column for the empty line
Values: decimal or hexadecimal floating literals, -0, inf, nan, each with
a sign (-inf, -.5, -1e5), given as arguments in any order with the options.
Without any, each line of standard input is one (a CRLF line end is
dropped); an empty line gives an empty line, and a line that is no value,
or one beyond the range of a double, is reported with its number on
standard error while the other lines are formatted. Texts are written
whole to standard output, one per line. Exit code 2 for an unknown option,
a bad setting or a rejected value (at the end, for standard input).)";

// Takes the values out of a format command line, in their order, and
// leaves the options: "-inf", "-nan", "-.5" and "-1e5" are values, not
// options, wherever they stand among the options. A long option that takes
// a value (and has no "=") keeps the next argument, whatever it looks like.
std::vector<std::string> TakeValues(const CLI::App& sub, std::vector<std::string>& args)
{
    // The subcommand is the first argument that is no option of the app.
    std::size_t start = 1;
    while (start < args.size() && args[start].size() > 1 && args[start][0] == '-') ++start;
    if (start >= args.size() || args[start] != sub.get_name()) return {};

    std::vector<std::string> options, values;
    for (std::size_t i = start + 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            values.insert(values.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                          args.end());
            break;
        }
        if (arg.size() < 2 || arg[0] != '-' || ReadValue(arg).status != ParsedValue::kNotANumber) {
            values.push_back(arg); // a value, or a number out of range
            continue;
        }
        options.push_back(arg);
        if (arg[1] != '-' || arg.find('=') != std::string::npos) continue;
        const CLI::Option* option = sub.get_option_no_throw(arg);
        if (option != nullptr && option->get_items_expected_min() > 0 && i + 1 < args.size()) {
            options.push_back(args[++i]);
        }
    }
    args.resize(start + 1);
    args.insert(args.end(), options.begin(), options.end());
    return values;
}

} // namespace

Runner AddFormatCommand(CLI::App& app, std::vector<std::string>& args)
{
    auto command = std::make_shared<FormatCommand>();
    CLI::App* sub = app.add_subcommand("format", "Format values as display text");
    FormatSettingsHost& s = command->settings;

    // Names and numbers of the representations, any case; another text is
    // refused with the accepted ones named.
    auto representation = [](std::string& text) -> std::string {
        std::string lower = text;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (int i = 0; i < static_cast<int>(std::size(kRepresentationNames)); ++i) {
            if (lower == kRepresentationNames[i] || lower == std::to_string(i)) {
                text = std::to_string(i);
                return "";
            }
        }
        return "not a representation: " + Quoted(text) + "; use " + RepresentationList();
    };
    sub->add_option("--rep", s.representation, "Representation: " + RepresentationList())
        ->transform(CLI::Validator(representation, "", "representation"))
        ->type_name("NAME")
        ->default_str("decimal");
    sub->add_option("--precision", s.precision,
                    "Decimals (significant digits with --significant); negative: use --digits")
        ->transform(WholeNumber(INT_MIN, INT_MAX))
        ->type_name("N")
        ->default_val(2);
    sub->add_option("--digits", s.digits,
                    "Digits setting: stands in for a negative precision, field width of "
                    "fixed, digits of significant, range limit of scientific")
        ->transform(WholeNumber(INT_MIN, INT_MAX))
        ->type_name("N")
        ->default_val(10);
    sub->add_flag("--trim", s.trimZeros, "Remove trailing zeros of the fraction: 0.050 -> 0.05");
    sub->add_flag("--whole", s.wholeNumber,
                  "Write a whole number directly, never in exponent form: 42 -> 42.00; "
                  "not put in the --field-width field");
    sub->add_flag("--field-width", s.fieldWidth,
                  "fixed: right-align in --digits characters: \"    3.14\" (not a whole number "
                  "under --whole)");
    sub->add_flag("--always-exponent", s.alwaysExponent,
                  "scientific: always exponent form (an exponent of 0 is left out): \" 1.23e+4\"");
    sub->add_flag("--significant", s.significant,
                  "scientific: precision counts significant digits: \" 1.23e+4\"");
    sub->add_flag("--engineering", s.engineering,
                  "scientific: exponent a multiple of 3: \" 12.3e+3\"");
    sub->add_flag("--table", command->table,
                  "Show each value in every representation and combination of the switches "
                  "that act in it, with the other settings as given");
    // Shown in the help; the values are taken out of the command line before
    // CLI11 parses it.
    sub->add_option("values", command->values,
                    "Values to format, before, between or after the options; without any, "
                    "one value per line of standard input");
    sub->footer(kExamples);
    auto taken = std::make_shared<std::vector<std::string>>(TakeValues(*sub, args));
    return [command, taken] {
        command->values.insert(command->values.begin(), taken->begin(), taken->end());
        try {
            return command->Run();
        } catch (const std::exception& e) {
            std::cout.flush();
            std::cerr << "numlet format: " << e.what() << "\n";
            return kUsageError;
        }
    };
}

} // namespace numlet::tool
