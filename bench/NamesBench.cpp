// Name functions per call: SplitObjectName on typical names. Each benchmark
// also reports the heap allocations per call (counted by replacing the
// global operator new), which must stay 0.
#include "Numlet.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long> allocations{0};

struct Options final : IShortenNameOptions {
    bool IsShorteningEnabled() override { return true; }
    bool AlwaysHideMiddle() override { return false; }
    int GetEllipsisAtStart() override { return 0; }
    bool ShortenBySegments() override { return false; }
    bool HasPrefix() override { return true; }
    bool HasSuffix() override { return true; }
    int GetPrefixCount() override { return 1; }
    int GetSuffixCount() override { return 1; }
    const char* GetPrefixSeparators() override { return "."; }
    const char* GetSuffixSeparators() override { return "."; }
};

std::string MakeName(int kind)
{
    switch (kind) {
    case 0:
        return "System.Unit.Group.Item";
    case 1: { // 200 bytes, 30 separators
        std::string name;
        for (int i = 0; i < 30; ++i) name += "Seg" + std::to_string(10 + i) + ".";
        return name + std::string(200 - name.size(), 'x');
    }
    default: { // 1,500 bytes, a separator every 50
        std::string name;
        while (name.size() < 1500) name += std::string(49, 'n') + ".";
        return name.substr(0, 1500);
    }
    }
}

void BM_SplitObjectName(benchmark::State& state)
{
    const std::string name = MakeName(static_cast<int>(state.range(0)));
    Options options;
    std::vector<char> prefix(name.size() + 1), middle(name.size() + 1), suffix(name.size() + 1);
    const long before = allocations.load();
    for (auto _ : state) {
        SplitObjectName(&options, name.c_str(), prefix.data(), middle.data(), suffix.data());
        benchmark::DoNotOptimize(middle.data());
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(name.size()) + " bytes");
}
BENCHMARK(BM_SplitObjectName)->Arg(0)->Arg(1)->Arg(2);

} // namespace

// GCC takes the free() below for a mismatch with the replaced operator new,
// which allocates with malloc().
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

BENCHMARK_MAIN();
