// numlet split: each name (or each line of standard input) as prefix,
// middle and suffix.
#include "Commands.h"
#include "NameOutput.h"

#include "Numlet.h"
#include "numlet/CodePage.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace numlet::tool {
namespace {


// The parser writes into these fields through references taken in AddSplitCommand, so they hold
// the user's choices only once the command line has been parsed. Run relies on that.
struct SplitCommand {
    NameOptionsHost settings;
    std::vector<std::string> names;
    int codePage = 0;
    bool json = false;

    void Print(const std::string& name)
    {
        // Any one part can be the whole name, so each buffer has room for all of its bytes and the
        // closing zero: 4 bytes each for "A.B".
        std::vector<char> prefix(name.size() + 1);
        std::vector<char> middle(name.size() + 1);
        std::vector<char> suffix(name.size() + 1);
        SplitObjectName(&settings, name.c_str(), prefix.data(), middle.data(), suffix.data());
        if (json) {
            const bool utf8 = codePage == NUMLET_CODE_PAGE_UTF8;
            std::cout << "{\"name\":" << JsonString(name, utf8)
                      << ",\"prefix\":" << JsonString(prefix.data(), utf8)
                      << ",\"middle\":" << JsonString(middle.data(), utf8)
                      << ",\"suffix\":" << JsonString(suffix.data(), utf8) << "}\n";
        } else {
            std::cout << '[' << prefix.data() << "][" << middle.data() << "][" << suffix.data()
                      << "]\n";
        }
    }

    // Names given as arguments are all checked before anything prints;
    // a line of standard input over the budget is reported with its number
    // and the run goes on, to exit code 2 at the end.
    int Run()
    {
        if (!UseCodePage(codePage, "split")) return kUsageError;
        if (!names.empty()) {
            for (const std::string& name : names) {
                if (!WithinWorkBudget(name, "numlet split: ")) return kUsageError;
            }
            for (const std::string& name : names) Print(name);
            return 0;
        }
        int status = 0;
        std::string line;
        // The output is tested before the next read, so a failed write ends the loop instead of
        // using up the input. Refused lines advance the number too, which keeps it equal to the
        // line's place in the input.
        for (long long number = 1; std::cout && ReadInputLine(std::cin, line); ++number) {
            if (WithinWorkBudget(line, "numlet split: line " + std::to_string(number) + ": ")) {
                Print(line);
            } else {
                status = kUsageError;
            }
        }
        return status;
    }
};

// The two A.B examples show that order matters. By default the prefix takes "A." first; the "B"
// left has no separator, so the suffix takes all of it. With --suffix-first the suffix takes ".B"
// and the prefix all of the remaining "A".
const char* const kExamples = R"(
Examples:
  numlet split System.Unit.Group.Item           [System.][Unit.Group][.Item]
  numlet split A.B                              [A.][][B]
  numlet split --suffix-first A.B               [A][][.B]
  numlet split --prefix-count 2 --suffix-count 2 A.B.C.D
                                                [A.B.][][C.D]
  numlet split --no-prefix --suffix-count 2 A.B.C
                                                [][A][.B.C]
  numlet split --prefix-separators :. Bus:Node.Msg.Sig
                                                [Bus:][Node.Msg][.Sig]
  numlet split --json System.Unit.Group.Item    {"name":...,"prefix":"System.",...}
Prefix, middle and suffix are written in brackets, one name per line, as
bytes of the selected code page. Each separator option is a set: each of
its characters is a separator. Counts of 0, negative counts and counts
above the separators present find no separator: the part being split off
then takes all of the text left. A name may have at most 1030 bytes (the
library's work areas keep no more): a longer one is refused (exit code 2;
on standard input with its line number, the other lines are split).
In --json output, bytes from
0x80 up appear as \u0080 to \u00ff, but for UTF-8 names (code page
utf-8), whose characters are written as they are.)";

} // namespace

Runner AddSplitCommand(CLI::App& app)
{
    // Shared, because the options registered below keep references into this object after the
    // function has returned. The runner handed back holds the pointer, so it must be kept at least
    // until parsing is done.
    auto command = std::make_shared<SplitCommand>();
    CLI::App* sub = app.add_subcommand("split", "Split names into prefix, middle and suffix");
    NameOptionsHost& s = command->settings;
    AddSplitOptions(*sub, s, "Characters that end the prefix", "Characters that begin the suffix");
    // The capture refers to the settings object itself, not to the local name s, so it is still
    // valid when parsing runs the callback later.
    sub->add_flag_callback("--suffix-first", [&s] { s.ellipsisAtStart = 1; },
                           "Split the suffix off before the prefix (the ellipsis-at-start order)");
    AddCodePageOption(*sub, command->codePage);
    sub->add_flag("--json", command->json, "One JSON object per name");
    // Without names the vector stays empty, which is how Run knows to read standard input.
    sub->add_option("names", command->names,
                    "Names to split; without any, one name per line of standard input "
                    "(without its LF or CRLF line end)");
    sub->footer(kExamples);
    return [command] { return command->Run(); };
}

} // namespace numlet::tool
