// numlet format: each value (or each line of standard input) as text.
#include "Commands.h"
#include "ValueParsing.h"

#include "Numlet.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace numlet::tool {
namespace {

// The command line's settings, answered through the host interface so that
// every setting, the digits of representation 2 included, takes effect.
struct FormatSettingsHost final : INumericValueFormatOptions {
    int representation = eRepDecimalPlaces;
    int precision = 2;
    int digits = 10;
    bool trim = false;
    bool whole = false;
    bool fieldWidth = false;
    bool alwaysExponent = false;
    bool significant = false;
    bool engineering = false;

    int GetRepresentation() override { return representation; }
    int GetPrecision() override { return precision; }
    int GetDigits() override { return digits; }
    bool ShowTrailingZeros() override { return !trim; }
    bool AlwaysExponent() override { return alwaysExponent; }
    bool UseEngineering() override { return engineering; }
    bool UseSignificantDigits() override { return significant; }
    bool UseFieldWidth() override { return fieldWidth; }
    bool UseWholeNumber() override { return whole; }
};

// The switches that act in each representation; the table shows every
// combination of them.
struct TableRow {
    const char* representation;
    int value;
    std::vector<const char*> switches;
};

struct FormatCommand {
    FormatSettingsHost settings;
    std::vector<std::string> values;
    bool table = false;

    std::string Format(double value)
    {
        char buffer[4096];
        const unsigned length =
            fNumletNewIntoBuffer(&settings, value, buffer, sizeof buffer, false);
        return std::string(buffer, length);
    }

    // One row per representation and combination of the switches that act
    // in it, one column per value; texts quoted so their blanks show.
    void PrintTable(const std::vector<double>& parsed, const std::vector<std::string>& labels)
    {
        const TableRow rows[] = {
            {"decimal", eRepDecimalPlaces, {"--trim", "--whole"}},
            {"fixed", eRepFixedPoint, {"--trim", "--whole", "--field-width"}},
            {"significant", eRepSignificantDigits, {"--whole"}},
            {"scientific", eRepScientific,
             {"--always-exponent", "--significant", "--engineering", "--trim", "--whole"}},
        };
        std::vector<std::vector<std::string>> lines{{"representation", "switches"}};
        lines[0].insert(lines[0].end(), labels.begin(), labels.end());
        const FormatSettingsHost base = settings;
        for (const TableRow& row : rows) {
            const unsigned combinations = 1u << row.switches.size();
            for (unsigned mask = 0; mask < combinations; ++mask) {
                settings = base;
                settings.representation = row.value;
                std::string names;
                for (std::size_t i = 0; i < row.switches.size(); ++i) {
                    const bool on = (mask >> i) & 1u;
                    const std::string name = row.switches[i];
                    if (name == "--trim") settings.trim = on;
                    if (name == "--whole") settings.whole = on;
                    if (name == "--field-width") settings.fieldWidth = on;
                    if (name == "--always-exponent") settings.alwaysExponent = on;
                    if (name == "--significant") settings.significant = on;
                    if (name == "--engineering") settings.engineering = on;
                    if (on) names += (names.empty() ? "" : " ") + name;
                }
                std::vector<std::string> line{row.representation, names.empty() ? "-" : names};
                for (double value : parsed) line.push_back('"' + Format(value) + '"');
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
            std::cout << out << '\n';
        }
    }

    int Run()
    {
        // Values given as arguments are all checked before anything prints.
        std::vector<double> parsed;
        for (const std::string& text : values) {
            const auto value = ParseValue(text);
            if (!value) return Reject(text);
            parsed.push_back(*value);
        }
        if (table) {
            if (parsed.empty()) {
                std::cerr << "numlet format: --table needs at least one value\n";
                return kUsageError;
            }
            PrintTable(parsed, values);
            return 0;
        }
        for (double value : parsed) std::cout << Format(value) << '\n';
        if (!values.empty()) return 0;

        std::string line;
        while (std::getline(std::cin, line)) {
            const auto value = ParseValue(line);
            if (!value) return Reject(line);
            std::cout << Format(*value) << '\n';
        }
        return 0;
    }

    static int Reject(const std::string& text)
    {
        std::cout.flush();
        std::cerr << "numlet format: not a number: \"" << text << "\"\n";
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
  numlet format --whole --precision 3 42        " 42.000" (" 42" with --trim)
  echo 0x1.8p1 | numlet format --precision 1    " 3.0"
  numlet format --table --precision 3 --digits 6 1234.5678 0.000125
                                                every form side by side
Values: decimal or hexadecimal floating literals, -0, inf, nan. Texts are
written whole to standard output, one per line.)";

} // namespace

Runner AddFormatCommand(CLI::App& app)
{
    auto command = std::make_shared<FormatCommand>();
    CLI::App* sub = app.add_subcommand("format", "Format values as display text");
    FormatSettingsHost& s = command->settings;

    const std::map<std::string, int> representations{
        {"decimal", eRepDecimalPlaces}, {"fixed", eRepFixedPoint},
        {"significant", eRepSignificantDigits}, {"scientific", eRepScientific},
        {"0", eRepDecimalPlaces}, {"1", eRepFixedPoint},
        {"2", eRepSignificantDigits}, {"3", eRepScientific}};
    sub->add_option("--rep", s.representation,
                    "Representation: decimal (0), fixed (1), significant (2), scientific (3)")
        ->transform(CLI::CheckedTransformer(representations, CLI::ignore_case))
        ->default_str("decimal");
    sub->add_option("--precision", s.precision,
                    "Decimals (significant digits with --significant); negative: use --digits")
        ->default_val(2);
    sub->add_option("--digits", s.digits,
                    "Digits setting: stands in for a negative precision, field width of "
                    "fixed, digits of significant, range limit of scientific")
        ->default_val(10);
    sub->add_flag("--trim", s.trim, "Remove trailing zeros of the fraction: 0.050 -> 0.05");
    sub->add_flag("--whole", s.whole, "Write whole numbers as integers: 42 -> 42.000 or 42");
    sub->add_flag("--field-width", s.fieldWidth,
                  "fixed: right-align in --digits characters: \"    3.14\"");
    sub->add_flag("--always-exponent", s.alwaysExponent,
                  "scientific: always exponent form (an exponent of 0 is left out): \" 1.23e+4\"");
    sub->add_flag("--significant", s.significant,
                  "scientific: precision counts significant digits: \" 1.23e+4\"");
    sub->add_flag("--engineering", s.engineering,
                  "scientific: exponent a multiple of 3: \" 12.3e+3\"");
    sub->add_flag("--table", command->table,
                  "Show each value in every representation and combination of the switches "
                  "that act in it, with the other settings as given");
    sub->add_option("values", command->values,
                    "Values to format; without any, one value per line of standard input");
    sub->footer(kExamples);
    return [command] { return command->Run(); };
}

} // namespace numlet::tool
