// numlet extend: the qualified name of one object, composed from its pieces.
#include "Commands.h"
#include "NameOutput.h"

#include "Numlet.h"
#include "hosts/PlainHosts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace numlet::tool {
namespace {

// The pieces given on the command line; a piece not given is null.
using ExtendObjectHost = hosts::BasicObjectHost<std::optional<std::string>>;

struct FlagName {
    const char* name;
    int bit;
};

// ParseFlags upper-cases each word and puts "XN_" in front where it is missing before it compares,
// so a row's name must be in capitals and carry the prefix, or no input can match it. The order of
// the rows does not matter.
constexpr FlagName kFlags[] = {
    {"XN_LEVEL1", XN_LEVEL1},       {"XN_LEVEL3", XN_LEVEL3},
    {"XN_PARENT", XN_PARENT},       {"XN_LEVEL2", XN_LEVEL2},
    {"XN_QUOTE", XN_QUOTE},         {"XN_NO_ALTERNATIVE", XN_NO_ALTERNATIVE},
    {"XN_LEVELS_PARENT", XN_LEVELS_PARENT}, {"XN_LEVELS_LEVEL2", XN_LEVELS_LEVEL2},
};

std::string Upper(std::string text)
{
    // The cast to unsigned char is required: toupper is undefined for a negative value other than
    // EOF, which a byte above 0x7F would be where char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A number (decimal, "010" being ten, or 0x hexadecimal, up to 32 bits;
// negative ones as their two's complement) or a list of XN_ names joined by
// ",", "|" or "+" (case-insensitive, the "XN_" may be left out).
std::optional<int> ParseFlags(const std::string& text)
{
    // The first character decides the form for the whole text, so numbers and names do not mix:
    // "2,quote" is read as a number and refused at the comma, and "quote,2" is refused because no
    // flag is called XN_2. An empty text takes the path of the names.
    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
        const char* first = text.data();
        const char* last = first + text.size();
        const bool negative = *first == '-';
        if (negative) ++first;
        int base = 10;
        // Something must follow the prefix: a bare "0x" stays in base 10, where from_chars stops
        // at the "x" and the text is refused.
        if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
            base = 16;
            first += 2;
        }
        // from_chars takes no sign here: a second one is refused.
        if (first == last || !std::isxdigit(static_cast<unsigned char>(*first))) {
            return std::nullopt;
        }
        unsigned long long magnitude = 0;
        const auto [end, error] = std::from_chars(first, last, magnitude, base);
        // Both tests are needed. "12a" converts without an error but leaves `end` before `last`; a
        // run of digits too long for 64 bits ends at `last` and shows only in `error`.
        if (end != last || error != std::errc()) return std::nullopt;
        // The two signs have different limits because both must fit the same 32 bits: down to
        // -2147483648, and up to 0xFFFFFFFF, which becomes -1.
        if (negative ? magnitude > 0x80000000ull : magnitude > 0xFFFFFFFFull) return std::nullopt;
        // The subtraction wraps in 64 bits and the cast keeps the low 32: "-2" gives 0xFFFFFFFE,
        // which the next line turns into -2.
        const auto bits = static_cast<unsigned>(negative ? 0 - magnitude : magnitude);
        return static_cast<int>(bits);
    }
    int flags = 0;
    std::size_t start = 0;
    // With "<=" the empty word after a trailing separator is looked up too, so "quote," is refused
    // like an empty text. After the last word `start` is size + 1, which ends the loop.
    while (start <= text.size()) {
        // Without a further separator find_first_of returns npos; min turns that into the end of
        // the text.
        const std::size_t end = std::min(text.find_first_of(",|+", start), text.size());
        std::string word = Upper(text.substr(start, end - start));
        if (word.rfind("XN_", 0) != 0) word = "XN_" + word;
        const auto* flag = std::find_if(std::begin(kFlags), std::end(kFlags),
                                        [&](const FlagName& f) { return word == f.name; });
        if (flag == std::end(kFlags)) return std::nullopt;
        flags |= flag->bit;
        start = end + 1;
    }
    return flags;
}

// Without --flags: the flag bits that write each level and parent given,
// for either kind of object.
int FlagsOfPiecesGiven(const ExtendObjectHost& object)
{
    // Level 2 and the parent set two bits each, one for objects qualified by owner and one for
    // those qualified by levels, so the result does not depend on hasLevels, which Run sets later.
    // Level 1 and a parent give 0x02 | 0x08 | 0x100 = 0x10A.
    int flags = 0;
    if (object.level1) flags |= XN_LEVEL1;
    if (object.level3) flags |= XN_LEVEL3;
    if (object.level2) flags |= XN_LEVEL2 | XN_LEVELS_LEVEL2;
    if (object.parent) flags |= XN_PARENT | XN_LEVELS_PARENT;
    return flags;
}

// The parser writes the options straight into these members, and Run reads them afterwards. Run
// checks the code page, the flags and the length of each piece before it composes anything, so a
// refused setting prints no name.
struct ExtendCommand {
    ExtendObjectHost object;
    std::optional<std::string> flagsText;
    unsigned size = 4096;
    int codePage = 0;
    bool byLevels = false;
    bool byOwner = false;

    int Run()
    {
        if (!UseCodePage(codePage, "extend")) return kUsageError;
        const std::optional<int> flags =
            flagsText ? ParseFlags(*flagsText) : FlagsOfPiecesGiven(object);
        // Only ParseFlags can leave `flags` empty, so flagsText is known to hold a value when the
        // message dereferences it.
        if (!flags) {
            std::cerr << "numlet extend: --flags: not a number or a list of XN_ names: "
                      << Quoted(*flagsText) << "\n";
            return kUsageError;
        }
        // The pieces meet the limit of the names that split and shorten
        // take.
        const std::pair<const char*, const std::optional<std::string>*> pieces[] = {
            {"--name", &object.name},     {"--alternative", &object.alternative},
            {"--level1", &object.level1}, {"--level2", &object.level2},
            {"--level3", &object.level3}, {"--parent", &object.parent},
            {"--owner", &object.owner},   {"--suffix", &object.suffix},
        };
        for (const auto& [option, piece] : pieces) {
            const std::string where = std::string("numlet extend: ") + option + ": ";
            if (*piece && !WithinWorkBudget(**piece, where)) return kUsageError;
        }
        // Without --by-levels or --by-owner, an object with an owner is one
        // qualified by owner.
        object.hasLevels = !byOwner && (byLevels || !object.owner);
        // The size counts the bytes of the text alone, as "--size 5" giving "Net.U" shows; the
        // extra byte is for the terminating null. It also keeps the buffer from being empty at
        // size 0.
        std::vector<char> out(static_cast<std::size_t>(size) + 1);
        std::cout << BuildExtendedObjectName(&object, *flags, out.data(), size, 0, 0) << '\n';
        return 0;
    }
};

// The flag values and the default size's effects are not generated from the code: a change to
// kFlags or FlagsOfPiecesGiven has to be repeated in this text.
const char* const kExamples = R"(
Examples:
  numlet extend --level1 Net --level2 Unit --level3 Box --parent Group --name Speed \
                --flags XN_LEVEL1,XN_LEVEL3,XN_LEVELS_PARENT,XN_LEVELS_LEVEL2
                                                Net.Unit.Box.Group.Speed
  numlet extend --level1 Net --level2 Unit --name Speed --flags 0x306 --size 5
                                                Net.U
  numlet extend --owner Node1 --name Speed      Speed@Node1
  numlet extend --owner Node1 --level2 Unit --parent Group --name Speed --flags 0x18 --owner-first
                                                Node1@Unit.Group.Speed
  numlet extend --owner Node1 --name Speed --suffix [0] --flags quote
                                                'Speed'[0]@Node1
  numlet extend --level1 Net --parent Group --name Speed
                                                Net.Group.Speed
Without --flags, every level and parent given is written (--flags 0 writes
none); with --flags only those its bits select.
An object with --owner is qualified by owner unless --by-levels is given;
--by-owner makes one without an owner. Flags: XN_LEVEL1 0x02, XN_LEVEL3
0x04, XN_PARENT 0x08, XN_LEVEL2 0x10, XN_QUOTE 0x40, XN_NO_ALTERNATIVE
0x80, XN_LEVELS_PARENT 0x100, XN_LEVELS_LEVEL2 0x200. A piece not given is
absent; GetSuffix is called with 0, 0. Each piece may have at most 1030
bytes, the limit of the names that split and shorten take: a longer one
is refused (exit code 2).)";

} // namespace

Runner AddExtendCommand(CLI::App& app)
{
    // CLI11 keeps references to the members bound below and fills them during the parse, after
    // this function has returned. The returned runner holds the only lasting owner, so it must be
    // kept until the parse is over.
    auto command = std::make_shared<ExtendCommand>();
    CLI::App* sub = app.add_subcommand("extend", "Compose the qualified name of an object");
    ExtendObjectHost& o = command->object;
    sub->add_option("--level1", o.level1, "Outermost level (objects qualified by levels)");
    sub->add_option("--level2", o.level2, "Second level");
    sub->add_option("--level3", o.level3, "Third level (objects qualified by levels)");
    sub->add_option("--parent", o.parent, "Innermost level, written right before the name");
    sub->add_option("--name", o.name, "The object's own name");
    sub->add_option("--alternative", o.alternative, "Alternative name (with --prefer-alternative)");
    sub->add_option("--owner", o.owner, "Owner, joined with \"@\"");
    sub->add_option("--suffix", o.suffix, "Text written right after the name");
    sub->add_flag("--owner-first", o.ownerFirst, "Write \"owner@\" in front instead of \"@owner\" at the end");
    sub->add_flag("--prefer-alternative", o.preferAlternative, "Write the alternative name instead of the name");
    auto* byOwner = sub->add_flag("--by-owner", command->byOwner, "The object is qualified by owner");
    // The parser refuses the two flags together, so Run never has to choose between them.
    sub->add_flag("--by-levels", command->byLevels, "The object is qualified by levels")->excludes(byOwner);
    sub->add_option("--flags", command->flagsText,
                    "Flag bits: a decimal or 0x hexadecimal number (774, 0x306) or XN_ names "
                    "joined by \",\" (XN_LEVEL1,quote); without it, the flags that write every "
                    "level and parent given")
        ->type_name("FLAGS");
    // The upper limit of 1048576 bounds the buffer that Run allocates and keeps its size + 1 from
    // overflowing.
    sub->add_option("--size", command->size, "Text budget in bytes")
        ->transform(WholeNumber(0, 1 << 20))
        ->type_name("BYTES")
        ->default_val(4096);
    AddCodePageOption(*sub, command->codePage);
    sub->footer(kExamples);
    return [command] { return command->Run(); };
}

} // namespace numlet::tool
