// Formatting speed beside the C library and the standard library, over the
// same 4096 values per value set. Prints ns per value and, at the end, each
// form's ratio to the floor of its own work and to snprintf.
#include "Numlet.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kValues = 4096;

std::vector<double> MakeValues(int set)
{
    std::mt19937_64 random(42 + static_cast<unsigned>(set));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> values(kValues);
    for (double& v : values) {
        switch (set) {
        case 0: // 1e-3 to 1e6, random signs
            v = std::pow(10.0, -3 + 9 * unit(random)) * ((random() & 1) ? -1 : 1);
            break;
        case 1: // log-uniform 1e-300 to 1e300
            v = std::pow(10.0, -300 + 600 * unit(random));
            break;
        default: // whole numbers up to 100000
            v = static_cast<double>(random() % 100001);
            break;
        }
    }
    return values;
}

const char* const kSetNames[] = {"mixed", "wide", "whole"};

const std::vector<double>& Values(int set)
{
    static const std::vector<double> sets[3] = {MakeValues(0), MakeValues(1), MakeValues(2)};
    return sets[set];
}

template <typename Format>
void Run(benchmark::State& state, Format format)
{
    const std::vector<double>& values = Values(static_cast<int>(state.range(0)));
    char buffer[NUMLET_MIN_BUFFER_SIZE];
    for (auto _ : state) {
        for (double v : values) {
            format(v, buffer);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.counters["ns/value"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kValues,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(kSetNames[state.range(0)]);
}

// The floor of a buffer export: the 17 correctly rounded digits and one
// scratch block of 353 bytes, allocated, zeroed and freed.
void Floor(double v, char* buffer)
{
    char* scratch = static_cast<char*>(std::malloc(NUMLET_MIN_BUFFER_SIZE + 1));
    std::memset(scratch, 0, NUMLET_MIN_BUFFER_SIZE);
    benchmark::DoNotOptimize(scratch);
    *std::to_chars(buffer, buffer + NUMLET_MIN_BUFFER_SIZE, v, std::chars_format::scientific, 16).ptr = '\0';
    std::free(scratch);
}

unsigned Numlet(double v, char* buffer, int representation, int precision, unsigned long flags)
{
    return fNumletIntoBuffer(v, static_cast<eRepresentation>(representation), precision, 10, flags,
                             buffer, NUMLET_MIN_BUFFER_SIZE);
}

void BM_Floor(benchmark::State& s) { Run(s, Floor); }
void BM_DecimalPlaces2(benchmark::State& s) { Run(s, [](double v, char* b) { Numlet(v, b, 0, 2, 0); }); }
void BM_FixedPoint2(benchmark::State& s) { Run(s, [](double v, char* b) { Numlet(v, b, 1, 2, 0); }); }
void BM_Snprintf_2f(benchmark::State& s) { Run(s, [](double v, char* b) { std::snprintf(b, NUMLET_MIN_BUFFER_SIZE, "%.2f", v); }); }
void BM_ToChars_fixed2(benchmark::State& s)
{
    Run(s, [](double v, char* b) { *std::to_chars(b, b + NUMLET_MIN_BUFFER_SIZE, v, std::chars_format::fixed, 2).ptr = '\0'; });
}
void BM_Significant20(benchmark::State& s) { Run(s, [](double v, char* b) { Numlet(v, b, 2, 0, 0); }); }
void BM_Snprintf_17g(benchmark::State& s) { Run(s, [](double v, char* b) { std::snprintf(b, NUMLET_MIN_BUFFER_SIZE, "%.17g", v); }); }
void BM_ToChars_shortest(benchmark::State& s)
{
    Run(s, [](double v, char* b) { *std::to_chars(b, b + NUMLET_MIN_BUFFER_SIZE, v).ptr = '\0'; });
}
void BM_Scientific3(benchmark::State& s) { Run(s, [](double v, char* b) { Numlet(v, b, 3, 3, FMT_ALWAYS_EXPONENT); }); }
void BM_Snprintf_3e(benchmark::State& s) { Run(s, [](double v, char* b) { std::snprintf(b, NUMLET_MIN_BUFFER_SIZE, "%.3e", v); }); }
void BM_ToChars_scientific3(benchmark::State& s)
{
    Run(s, [](double v, char* b) { *std::to_chars(b, b + NUMLET_MIN_BUFFER_SIZE, v, std::chars_format::scientific, 3).ptr = '\0'; });
}
void BM_Engineering3(benchmark::State& s) { Run(s, [](double v, char* b) { Numlet(v, b, 3, 3, FMT_ALWAYS_EXPONENT | FMT_ENGINEERING); }); }
void BM_EngineeringDigits3(benchmark::State& s)
{
    Run(s, [](double v, char* b) { Numlet(v, b, 3, 3, FMT_ALWAYS_EXPONENT | FMT_ENGINEERING | FMT_SIGNIFICANT); });
}
void BM_ScientificDigits3(benchmark::State& s) { Run(s, [](double v, char* b) { Numlet(v, b, 3, 3, FMT_ALWAYS_EXPONENT | FMT_SIGNIFICANT); }); }
void BM_AutoDecimals2(benchmark::State& s) { Run(s, [](double v, char* b) { Numlet(v, b, 3, 2, 0); }); }

#define SETS DenseRange(0, 2)
BENCHMARK(BM_Floor)->SETS;
BENCHMARK(BM_DecimalPlaces2)->SETS;
BENCHMARK(BM_FixedPoint2)->SETS;
BENCHMARK(BM_Snprintf_2f)->SETS;
BENCHMARK(BM_ToChars_fixed2)->SETS;
BENCHMARK(BM_Significant20)->SETS;
BENCHMARK(BM_Snprintf_17g)->SETS;
BENCHMARK(BM_ToChars_shortest)->SETS;
BENCHMARK(BM_Scientific3)->SETS;
BENCHMARK(BM_Snprintf_3e)->SETS;
BENCHMARK(BM_ToChars_scientific3)->SETS;
BENCHMARK(BM_Engineering3)->SETS;
BENCHMARK(BM_EngineeringDigits3)->SETS;
BENCHMARK(BM_ScientificDigits3)->SETS;
BENCHMARK(BM_AutoDecimals2)->SETS;

// Collects ns per value of every run for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerValue; // "BM_x/set"

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find("ns/value");
            if (counter != run.counters.end()) {
                nsPerValue[run.benchmark_name()] = counter->second.value * 1e9;
            }
        }
    }

    void PrintRatios() const
    {
        struct Row {
            const char* form;
            const char* peer;
        };
        const Row rows[] = {{"BM_DecimalPlaces2", "BM_Snprintf_2f"}, {"BM_FixedPoint2", "BM_Snprintf_2f"},
                            {"BM_Significant20", "BM_Snprintf_17g"}, {"BM_Scientific3", "BM_Snprintf_3e"},
                            {"BM_Engineering3", "BM_Snprintf_3e"}, {"BM_EngineeringDigits3", "BM_Snprintf_3e"},
                            {"BM_ScientificDigits3", "BM_Snprintf_3e"}, {"BM_AutoDecimals2", "BM_Snprintf_2f"}};
        std::printf("\n%-24s %-6s %9s %9s %9s %12s\n", "form", "set", "ns/value", "floor", "xfloor", "snprintf/us");
        for (const Row& row : rows) {
            for (int set = 0; set < 3; ++set) {
                const std::string suffix = "/" + std::to_string(set);
                const auto get = [&](const char* name) {
                    const auto it = nsPerValue.find(name + suffix);
                    return it == nsPerValue.end() ? 0.0 : it->second;
                };
                const double ours = get(row.form);
                const double floor = get("BM_Floor");
                const double peer = get(row.peer);
                if (ours == 0 || floor == 0) continue;
                std::printf("%-24s %-6s %9.1f %9.1f %9.2f %12.2f\n", row.form, kSetNames[set], ours, floor,
                            ours / floor, peer / ours);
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
