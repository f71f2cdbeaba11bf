// What the floating-point mode guard of the numeric exports costs: the
// guard alone when the caller's mode is round-to-nearest (read, compare) and
// when it differs (set, and give back), and fNumletIntoBuffer under both.
#include "Numlet.h"
#include "platform/FloatingPoint.h"

#include <benchmark/benchmark.h>

#include <cfenv>

namespace {

// Runs the benchmark with the caller's rounding mode `rounding`.
class CallerRounding {
public:
    explicit CallerRounding(int rounding) : saved_(std::fegetround()) { std::fesetround(rounding); }
    ~CallerRounding() { std::fesetround(saved_); }

private:
    int saved_;
};

void Guard(benchmark::State& state, int rounding)
{
    const CallerRounding caller(rounding);
    for (auto _ : state) {
        const numlet::platform::RoundToNearestScope scope;
        benchmark::DoNotOptimize(&scope);
    }
}

void IntoBuffer(benchmark::State& state, int rounding)
{
    const CallerRounding caller(rounding);
    char buffer[NUMLET_MIN_BUFFER_SIZE];
    double value = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(
            fNumletIntoBuffer(value, eRepDecimalPlaces, 2, 0, 0, buffer, sizeof buffer));
    }
}

void BM_Guard_Nearest(benchmark::State& s) { Guard(s, FE_TONEAREST); }
void BM_Guard_TowardZero(benchmark::State& s) { Guard(s, FE_TOWARDZERO); }
void BM_IntoBuffer_Nearest(benchmark::State& s) { IntoBuffer(s, FE_TONEAREST); }
void BM_IntoBuffer_TowardZero(benchmark::State& s) { IntoBuffer(s, FE_TOWARDZERO); }

BENCHMARK(BM_Guard_Nearest);
BENCHMARK(BM_Guard_TowardZero);
BENCHMARK(BM_IntoBuffer_Nearest);
BENCHMARK(BM_IntoBuffer_TowardZero);

} // namespace

BENCHMARK_MAIN();
