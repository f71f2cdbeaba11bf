// The 17-digit engine beside std::to_chars(scientific, 16), which delivers
// the same digits as text, over the value sets of format_bench (4096 values
// each). Prints ns per value and, at the end, each run's ratio to to_chars.
//
// Instructions per conversion: run one set under callgrind, e.g.
//   valgrind --tool=callgrind bench/numeric_bench --benchmark_filter='Decimal17/1$'
// and divide the inclusive cost of ToDecimal17 by its call count (the
// calls= lines of the output file).
#include "numeric/Decimal17.h"
#include "numeric/DigitWriter.h"

#include "ValueSets.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::kSetNames;

template <typename Convert>
void Run(benchmark::State& state, Convert convert)
{
    bench::RunOverSet(state, convert);
}

using numlet::numeric::Decimal17;

// The digits and point position alone.
void BM_Decimal17(benchmark::State& s)
{
    Run(s, [](double v, char* b) {
        const Decimal17 d = numlet::numeric::ToDecimal17(v);
        benchmark::DoNotOptimize(d);
        static_cast<void>(b);
    });
}

// The 17 digits as text, as to_chars gives them (without point and exponent).
void BM_Decimal17Text(benchmark::State& s)
{
    Run(s, [](double v, char* b) {
        const Decimal17 d = numlet::numeric::ToDecimal17(v);
        *numlet::numeric::WriteDigits(b, d.digits, 17) = '\0';
    });
}

// Cut to 3 significant digits, half up, and written.
void BM_Decimal17Cut3(benchmark::State& s)
{
    Run(s, [](double v, char* b) {
        const Decimal17 d = numlet::numeric::ToDecimal17(v);
        const numlet::numeric::CutDigits cut = numlet::numeric::CutHalfUp(d.digits, 3);
        *numlet::numeric::WriteDigits(b, cut.digits, 3) = '\0';
    });
}

// The digit writer alone, on the 17-digit integers of the set.
void BM_WriteDigits17(benchmark::State& state)
{
    std::vector<std::uint64_t> digits;
    for (double v : bench::Values(static_cast<int>(state.range(0)))) digits.push_back(numlet::numeric::ToDecimal17(v).digits);
    char buffer[64];
    for (auto _ : state) {
        for (std::uint64_t n : digits) {
            *numlet::numeric::WriteDigits(buffer, n, 17) = '\0';
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.counters["ns/value"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * bench::kValues,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(kSetNames[state.range(0)]);
}

void BM_ToChars_scientific16(benchmark::State& s)
{
    Run(s, [](double v, char* b) { *std::to_chars(b, b + 64, v, std::chars_format::scientific, 16).ptr = '\0'; });
}

#define SETS DenseRange(0, 2)
BENCHMARK(BM_Decimal17)->SETS;
BENCHMARK(BM_Decimal17Text)->SETS;
BENCHMARK(BM_Decimal17Cut3)->SETS;
BENCHMARK(BM_WriteDigits17)->SETS;
BENCHMARK(BM_ToChars_scientific16)->SETS;

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerValue; // "BM_x/set"

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find("ns/value");
            if (counter != run.counters.end()) nsPerValue[run.benchmark_name()] = counter->second.value * 1e9;
        }
    }

    void PrintRatios() const
    {
        const char* const forms[] = {"BM_Decimal17", "BM_Decimal17Text", "BM_Decimal17Cut3", "BM_WriteDigits17"};
        std::printf("\n%-20s %-6s %9s %9s %9s\n", "form", "set", "ns/value", "to_chars", "xto_chars");
        for (const char* form : forms) {
            for (int set = 0; set < 3; ++set) {
                const std::string suffix = "/" + std::to_string(set);
                const auto get = [&](const std::string& name) {
                    const auto it = nsPerValue.find(name + suffix);
                    return it == nsPerValue.end() ? 0.0 : it->second;
                };
                const double ours = get(form);
                const double peer = get("BM_ToChars_scientific16");
                if (ours == 0 || peer == 0) continue;
                std::printf("%-20s %-6s %9.1f %9.1f %9.2f\n", form, kSetNames[set], ours, peer, ours / peer);
            }
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
