// The value sets of the numeric benchmarks, each 4096 values from a fixed
// seed: 0 "mixed" (1e-3 to 1e6, random signs), 1 "wide" (log-uniform 1e-300
// to 1e300), 2 "whole" (whole numbers up to 100000, 0 included).
#ifndef NUMLET_BENCH_VALUESETS_H
#define NUMLET_BENCH_VALUESETS_H

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace bench {

constexpr int kValues = 4096;
constexpr int kSets = 3;
inline const char* const kSetNames[kSets] = {"mixed", "wide", "whole"};

inline std::vector<double> MakeValues(int set, int count = kValues)
{
    std::mt19937_64 random(42 + static_cast<unsigned>(set));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> values(static_cast<std::size_t>(count));
    for (double& v : values) {
        switch (set) {
        case 0:
            v = std::pow(10.0, -3 + 9 * unit(random)) * ((random() & 1) ? -1 : 1);
            break;
        case 1:
            v = std::pow(10.0, -300 + 600 * unit(random));
            break;
        default:
            v = static_cast<double>(random() % 100001);
            break;
        }
    }
    return values;
}

inline const std::vector<double>& Values(int set)
{
    static const std::vector<double> sets[kSets] = {MakeValues(0), MakeValues(1), MakeValues(2)};
    return sets[set];
}

// Runs `format(value, buffer)` over one set (the benchmark's argument) and
// reports ns per value.
template <typename Format>
void RunOverSet(benchmark::State& state, Format format)
{
    const std::vector<double>& values = Values(static_cast<int>(state.range(0)));
    char buffer[512];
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

} // namespace bench

#endif
