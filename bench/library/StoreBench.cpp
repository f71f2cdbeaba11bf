// fNumlet against the buffer export on one thread, and the total throughput
// of fNumlet on 1, 2, 4 and 8 threads, which its one lock serialises.
#include "Host.h"

#include <benchmark/benchmark.h>

namespace {

using host::Options;

double NextValue(double value)
{
    return value < 1e6 ? value * 1.37 + 0.01 : 0.5;
}

void BM_fNumlet(benchmark::State& state)
{
    Options options;
    double value = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fNumlet(&options, value));
        value = NextValue(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_fNumlet);

void BM_fNumletNewIntoBuffer(benchmark::State& state)
{
    Options options;
    char buffer[NUMLET_MIN_BUFFER_SIZE];
    double value = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            fNumletNewIntoBuffer(&options, value, buffer, sizeof buffer, false));
        benchmark::ClobberMemory();
        value = NextValue(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_fNumletNewIntoBuffer);

// items_per_second is the total over all threads.
void BM_fNumletThreads(benchmark::State& state)
{
    Options options;
    double value = 0.5 + state.thread_index();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fNumlet(&options, value));
        value = NextValue(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_fNumletThreads)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
