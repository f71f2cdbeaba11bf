// Each numeric form beside its nearest peers, over the same 20,000 values
// per value set, in nanoseconds per value (Google Benchmark) and, with
// instruction counts from a callgrind run, in instructions per value; then
// the ratio table. bench/format-table runs both passes:
//
//   format_bench                        ns only
//   format_bench --instructions         one callgrind dump per form and set
//                                       (run under valgrind --tool=callgrind)
//   format_bench --counts FILE          ns, with FILE's "count label" lines
//
// Peers: std::to_chars (fixed, scientific, general), {fmt} compiled
// (FMT_COMPILE) and double-conversion where the build found them, and
// snprintf.
#include "Host.h"
#include "Numlet.h"
#include "ValueSets.h"

#include <benchmark/benchmark.h>

#if defined(NUMLET_BENCH_FMT)
#include <fmt/compile.h>
#include <fmt/format.h>
#endif
#if defined(NUMLET_BENCH_DOUBLE_CONVERSION)
#include <double-conversion/double-conversion.h>
#endif
#if defined(NUMLET_BENCH_CALLGRIND)
#include <valgrind/callgrind.h>
#endif

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// This count sizes the value sets and also divides the callgrind totals in ReadCounts, so a counts
// file is valid only for a build with the same count.
constexpr int kValueCount = 20000;
constexpr int kBufferSize = NUMLET_MIN_BUFFER_SIZE;

using Format = std::function<void(double, char*)>;

// The name is more than a caption: it keys the merged entries and both result maps, so two
// different conversions must not share one.
struct Entry {
    std::string name;
    Format format;
};

// One of our forms and the peers it is compared with.
struct Group {
    std::string title;
    Entry ours;
    std::vector<Entry> peers;
};

// Captures by copy, because the returned function outlives this call. The cast lets Groups write
// the representation as a plain number.
Format Numlet(int representation, int precision, unsigned long flags)
{
    return [=](double v, char* b) {
        fNumletIntoBuffer(v, static_cast<eRepresentation>(representation), precision, 10, flags, b,
                          kBufferSize);
    };
}

// Groups fills this in, and the options entry reads it through a pointer on each call, so it has
// to be a global that outlives the entries and Groups has to run before them.
host::Options sixDigits;

// Only the pointer is captured, so the format string must live as long as the returned function.
// The callers pass string literals.
Format Snprintf(const char* format)
{
    return [format](double v, char* b) { std::snprintf(b, kBufferSize, format, v); };
}

// std::to_chars writes no terminator but returns the end of its text. The '\0' goes there, so this
// peer also delivers a C string.
Format ToChars(std::chars_format format, int precision)
{
    return [format, precision](double v, char* b) {
        *std::to_chars(b, b + kBufferSize, v, format, precision).ptr = '\0';
    };
}

#if defined(NUMLET_BENCH_FMT)
// A template because FMT_COMPILE gives each format string a type of its own, which lets the format
// be parsed at compile time.
template <typename Compiled>
Format Fmt(Compiled compiled)
{
    return [compiled](double v, char* b) { *fmt::format_to(b, compiled, v) = '\0'; };
}
#endif

#if defined(NUMLET_BENCH_DOUBLE_CONVERSION)
const double_conversion::DoubleToStringConverter& Converter()
{
    // Built on the first call and then shared, so constructing the converter is not part of each
    // measured conversion.
    static const double_conversion::DoubleToStringConverter converter(
        double_conversion::DoubleToStringConverter::NO_FLAGS, "inf", "nan", 'e', -6, 21, 6, 0);
    return converter;
}

enum class DcMode { kFixed, kExponential, kPrecision };

Format DoubleConversion(DcMode mode, int count)
{
    return [mode, count](double v, char* b) {
        double_conversion::StringBuilder out(b, kBufferSize);
        switch (mode) {
        case DcMode::kFixed: Converter().ToFixed(v, count, &out); break;
        case DcMode::kExponential: Converter().ToExponential(v, count, &out); break;
        case DcMode::kPrecision: Converter().ToPrecision(v, count, &out); break;
        }
        // The builder does not terminate its text until Finalize, which must therefore follow
        // whichever conversion ran.
        out.Finalize();
    };
}
#endif

constexpr unsigned long kAlways = FMT_ALWAYS_EXPONENT;
constexpr unsigned long kEngineering = FMT_ENGINEERING;

std::vector<Entry> FixedPeers()
{
    std::vector<Entry> peers = {{"to_chars(fixed,2)", ToChars(std::chars_format::fixed, 2)}};
#if defined(NUMLET_BENCH_FMT)
    peers.push_back({"fmt {:.2f}", Fmt(FMT_COMPILE("{:.2f}"))});
#endif
#if defined(NUMLET_BENCH_DOUBLE_CONVERSION)
    peers.push_back({"ToFixed(2)", DoubleConversion(DcMode::kFixed, 2)});
#endif
    // The order of the pushes is the order of the peer rows in the table; snprintf comes last in
    // each group.
    peers.push_back({"%.2f", Snprintf("%.2f")});
    return peers;
}

std::vector<Entry> ScientificPeers()
{
    std::vector<Entry> peers = {{"to_chars(scientific,3)", ToChars(std::chars_format::scientific, 3)}};
#if defined(NUMLET_BENCH_FMT)
    peers.push_back({"fmt {:.3e}", Fmt(FMT_COMPILE("{:.3e}"))});
#endif
#if defined(NUMLET_BENCH_DOUBLE_CONVERSION)
    peers.push_back({"ToExponential(3)", DoubleConversion(DcMode::kExponential, 3)});
#endif
    peers.push_back({"%.3e", Snprintf("%.3e")});
    return peers;
}

// The digit count and the printf format have to ask for the same precision, as 17 and "%.17g" do.
// The format string doubles as the entry's name.
std::vector<Entry> GeneralPeers(int digits, const char* printf)
{
    std::vector<Entry> peers = {
        {"to_chars(general," + std::to_string(digits) + ")", ToChars(std::chars_format::general, digits)}};
#if defined(NUMLET_BENCH_DOUBLE_CONVERSION)
    peers.push_back({"ToPrecision(" + std::to_string(digits) + ")",
                     DoubleConversion(DcMode::kPrecision, digits)});
#endif
    peers.push_back({printf, Snprintf(printf)});
    return peers;
}

std::vector<Group> Groups()
{
    // Set before any entry can run, since the lambda below captures nothing and looks at the
    // global when called.
    sixDigits.representation = eRepSignificantDigits;
    sixDigits.digits = 6;
    return {
        {"rep 0, 2 decimals", {"rep0 p2", Numlet(0, 2, 0)}, FixedPeers()},
        {"rep 1, 2 decimals", {"rep1 p2", Numlet(1, 2, 0)}, FixedPeers()},
        {"rep 3, always exponent, 3 decimals", {"rep3 always p3", Numlet(3, 3, kAlways)}, ScientificPeers()},
        {"rep 3, engineering, 3 decimals", {"rep3 eng p3", Numlet(3, 3, kAlways | kEngineering)},
         ScientificPeers()},
        {"rep 2, 20 digits", {"rep2 20 digits", Numlet(2, 0, 0)}, GeneralPeers(17, "%.17g")},
        {"rep 2, 6 digits (fNumletNewIntoBuffer)",
         {"rep2 6 digits options",
          [](double v, char* b) { fNumletNewIntoBuffer(&sixDigits, v, b, kBufferSize, false); }},
         GeneralPeers(6, "%.6g")},
    };
}

// Every entry once, by name (peers are shared between groups).
std::map<std::string, Format> Entries(const std::vector<Group>& groups)
{
    std::map<std::string, Format> entries;
    for (const Group& g : groups) {
        // emplace keeps the first entry under a name and ignores later ones. "%.2f", for example,
        // is in both 2-decimal groups but is measured once, and both groups print that one result.
        // The map also makes the runs go in name order, not group order.
        entries.emplace(g.ours.name, g.ours.format);
        for (const Entry& p : g.peers) entries.emplace(p.name, p.format);
    }
    return entries;
}

const std::vector<double>& Values(int set)
{
    // Generated once, on first use, so every entry converts the same numbers. The list names sets
    // 0 to 2: if bench::kSets grew, the extra vectors would be empty until a line was added here.
    static const std::vector<double> sets[bench::kSets] = {
        bench::MakeValues(0, kValueCount), bench::MakeValues(1, kValueCount),
        bench::MakeValues(2, kValueCount)};
    return sets[set];
}

// Keys the instruction counts. Labels in the counts file must match this text exactly, or the
// lookup finds nothing and the table shows 0.
std::string Label(const std::string& name, int set) { return name + "|" + bench::kSetNames[set]; }

// One pass over each set per entry, between a reset and a dump of
// callgrind's counters; the dump's name is the label.
int CountInstructions(const std::map<std::string, Format>& entries)
{
#if defined(NUMLET_BENCH_CALLGRIND)
    char buffer[kBufferSize];
    for (const auto& [name, format] : entries) {
        for (int set = 0; set < bench::kSets; ++set) {
            // Fetched before the counters are reset, so that generating the values on first use is
            // not counted.
            const std::vector<double>& values = Values(set);
            format(values[0], buffer); // warm: first-call costs stay out
            // From here to the dump the counters cover the whole set, including the loop and the
            // std::function call, which every entry pays alike. ReadCounts later divides the total
            // by the number of values.
            CALLGRIND_ZERO_STATS;
            for (double v : values) {
                format(v, buffer);
                benchmark::DoNotOptimize(buffer);
            }
            // The macro keeps the pointer past its own expression.
            const std::string label = Label(name, set);
            CALLGRIND_DUMP_STATS_AT(label.c_str());
        }
    }
    return 0;
#else
    (void)entries;
    std::fprintf(stderr, "format_bench: built without valgrind/callgrind.h\n");
    return 1;
#endif
}

// The keys here are Google Benchmark's run names, such as "rep0 p2/0" with the set's number, not
// the form Label builds. Ns rebuilds the same key.
std::map<std::string, double> nsPerValue;   // by label
std::map<std::string, double> instructions; // per value, by label

class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The base class still prints the usual console lines; the override only adds the
        // collecting.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find("ns/value");
            if (counter != run.counters.end()) {
                // The counter arrives as seconds per value, hence the factor: 5e-8 becomes 50 ns.
                // A later run of the same name replaces the earlier one.
                nsPerValue[run.benchmark_name()] = counter->second.value * 1e9;
            }
        }
    }
};

void ReadCounts(const char* file)
{
    // "count label" lines; labels hold spaces.
    std::ifstream in(file);
    // The number is read first, then std::ws skips the gap and getline takes the rest of the line.
    // A total of 5000000 is stored as 250 per value. Reading stops at the first line without a
    // leading number, and a file that cannot be opened leaves the map empty.
    std::string label;
    double count;
    while (in >> count && std::getline(in >> std::ws, label)) instructions[label] = count / kValueCount;
}

double Ns(const std::string& name, int set)
{
    const auto it = nsPerValue.find(name + "/" + std::to_string(set));
    // A benchmark left out by a filter has no entry; 0 marks it as not measured, and PrintTable
    // checks for that before dividing.
    return it == nsPerValue.end() ? 0.0 : it->second;
}

double Instructions(const std::string& name, int set)
{
    const auto it = instructions.find(Label(name, set));
    return it == instructions.end() ? 0.0 : it->second;
}

// Per group: our instructions and ns per value for each set, then each
// peer's, with ours as a share of the peer's (below 1: fewer).
void PrintTable(const std::vector<Group>& groups)
{
    std::printf("\ninstructions per value (callgrind) and ns per value; x: numlet / peer\n");
    for (const Group& g : groups) {
        std::printf("\n| %s |", g.title.c_str());
        for (int set = 0; set < bench::kSets; ++set) std::printf(" %s instr | ns | x instr | x ns |", bench::kSetNames[set]);
        std::printf("\n|---|");
        for (int set = 0; set < bench::kSets; ++set) std::printf("---|---|---|---|");
        std::printf("\n");
        // Our form goes first, and the loop below recognises it by its address. The loop must
        // therefore iterate by reference, as a copy would never match.
        std::vector<Entry> rows = {g.ours};
        rows.insert(rows.end(), g.peers.begin(), g.peers.end());
        for (const Entry& row : rows) {
            std::printf("| %s |", row.name.c_str());
            for (int set = 0; set < bench::kSets; ++set) {
                const double i = Instructions(row.name, set), ns = Ns(row.name, set);
                const double oi = Instructions(g.ours.name, set), ons = Ns(g.ours.name, set);
                std::printf(" %.0f | %.1f |", i, ns);
                if (&row == &rows[0]) {
                    // Two blank cells, since our form has no ratio to itself, keep four columns
                    // per set as in the header.
                    std::printf(" | |");
                } else {
                    // With ours at 40 ns and the peer at 80 ns this prints 0.50. A peer without a
                    // measurement prints 0.00.
                    std::printf(" %.2f | %.2f |", i > 0 ? oi / i : 0.0, ns > 0 ? ons / ns : 0.0);
                }
            }
            std::printf("\n");
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<Group> groups = Groups();
    const std::map<std::string, Format> entries = Entries(groups);
    // Leaves before Google Benchmark is initialised, as this pass runs its own loop and needs no
    // timing.
    if (argc >= 2 && std::strcmp(argv[1], "--instructions") == 0) return CountInstructions(entries);
    if (argc >= 3 && std::strcmp(argv[1], "--counts") == 0) {
        ReadCounts(argv[2]);
        // Drops the two arguments by moving the program name up to just before the rest: {prog,
        // --counts, FILE, --x} becomes {prog, --x}. FILE must be read first, because its slot is
        // overwritten.
        argv[2] = argv[0];
        argc -= 2;
        argv += 2;
    }
    benchmark::Initialize(&argc, argv);
    for (const auto& [name, format] : entries) {
        // The init-capture copies the function into the benchmark; C++17 does not let a lambda
        // capture a structured binding by name alone.
        benchmark::RegisterBenchmark(name.c_str(), [format = format](benchmark::State& state) {
            const std::vector<double>& values = Values(static_cast<int>(state.range(0)));
            char buffer[kBufferSize];
            for (auto _ : state) {
                for (double v : values) {
                    format(v, buffer);
                    benchmark::DoNotOptimize(buffer);
                }
            }
            // A rate is count divided by time, and kInvert turns it over into time per value. 100
            // iterations over 20,000 values in 0.1 s give 5e-8 s.
            state.counters["ns/value"] = benchmark::Counter(
                static_cast<double>(state.iterations()) * static_cast<double>(values.size()),
                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
            state.SetLabel(bench::kSetNames[state.range(0)]);
        })->DenseRange(0, bench::kSets - 1);
    }
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Has to follow the run, because the reporter fills the times this table looks up.
    PrintTable(groups);
    benchmark::Shutdown();
    return 0;
}
