// Name functions per call: SplitObjectName on typical names (one in UTF-8),
// BuildExtendedObjectName on a typical object, and BuildShortenedObjectName
// on "Net.Alpha.Beta.Gamma.Msg" and a 120-byte name, by characters and by
// segments, at a fixed pitch of 10 px and (with the font measurer) in
// DejaVu Sans at 16 px, with the measurements each call asks for. Each
// benchmark also reports the heap allocations per call (counted by
// replacing the global operator new), which must stay 0.
#include "Numlet.h"
#include "hosts/PlainHosts.h"
#include "numlet/FixedPitchMeasurer.h"
#if defined(NUMLET_BENCH_FONT)
#include "numlet/FontMeasurer.h"
#endif

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long> allocations{0};

// Prefix and suffix at the first "." from either end.
using Options = numlet::hosts::NameHost;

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
    case 3: { // UTF-8, 200 bytes: 30 segments of Greek and Cyrillic letters
        std::string name;
        for (int i = 0; name.size() < 190; ++i)
            name += i % 2 ? "\xCE\xA9\xCE\xBC\xCE\xB1." : "\xD0\x94\xD0\xB0\xE2\x80\xA6.";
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
    SetMultibyteCodePage(state.range(0) == 3 ? NUMLET_CODE_PAGE_UTF8 : NUMLET_CODE_PAGE_SINGLE_BYTE);
    const long before = allocations.load();
    for (auto _ : state) {
        SplitObjectName(&options, name.c_str(), prefix.data(), middle.data(), suffix.data());
        benchmark::DoNotOptimize(middle.data());
        benchmark::ClobberMemory();
    }
    SetMultibyteCodePage(NUMLET_CODE_PAGE_SINGLE_BYTE);
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(name.size()) + " bytes");
}
BENCHMARK(BM_SplitObjectName)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// The pieces, in ObjectPieces' order: name, level 1, 2, 3, parent,
// alternative, owner, suffix; by levels.
const numlet::hosts::ObjectPieces<> kObject{"Speed", "Net",      "Unit",  "Box",
                                            "Group", "Velocity", "Node1", "[0]"};

// "Net.Unit.Box.Group.'Speed'[0]"
void BM_BuildExtendedObjectName(benchmark::State& state)
{
    numlet::hosts::ObjectHost object(kObject);
    char out[257];
    const long before = allocations.load();
    for (auto _ : state) {
        BuildExtendedObjectName(&object, 0x346, out, 256, 0, 0);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildExtendedObjectName);

struct CountingMeasurer final : ITextMeasurer {
    ITextMeasurer* inner;
    long long measurements = 0;
    explicit CountingMeasurer(ITextMeasurer* m) : inner(m) {}
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        ++measurements;
        return inner->MeasureText(text, byteCount, width);
    }
    bool GetAverageCharWidth(int* width) override { return inner->GetAverageCharWidth(width); }
};

// 120 bytes: a prefix, eighteen segments of five letters and a suffix.
std::string MakeLongName()
{
    std::string name = "Plant.";
    for (int i = 0; i < 18; ++i) name += std::string(5, static_cast<char>('a' + i)) + ".";
    name += "Sig";
    name.insert(6, 120 - name.size(), 'x');
    return name;
}

ITextMeasurer* Font()
{
#if defined(NUMLET_BENCH_FONT)
    static std::unique_ptr<FontMeasurer> font = [] {
        FontMeasurer::Options options;
        options.family = "DejaVu Sans";
        options.pixelSize = 16;
        return FontMeasurer::Create(options, nullptr);
    }();
    return font.get();
#else
    return nullptr;
#endif
}

// Arguments: long name (0/1), by segments (0/1), font measurer (0/1). The
// width leaves two thirds of the name.
void BM_BuildShortenedObjectName(benchmark::State& state)
{
    const std::string name = state.range(0) == 0 ? "Net.Alpha.Beta.Gamma.Msg" : MakeLongName();
    Options options;
    options.bySegments = state.range(1) != 0;
    FixedPitchMeasurer fixed(10);
    ITextMeasurer* inner = state.range(2) == 0 ? &fixed : Font();
    if (inner == nullptr) {
        state.SkipWithError("no font measurer");
        return;
    }
    CountingMeasurer counting(inner);
    int nameWidth = 0;
    inner->MeasureText(name.data(), static_cast<int>(name.size()), &nameWidth);
    const int width = nameWidth * 2 / 3;
    char out[256];
    const long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildShortenedObjectName(&options, name.c_str(), &counting, width,
                                                          out, sizeof out - 1, nullptr));
        benchmark::ClobberMemory();
    }
    state.counters["measurements"] = benchmark::Counter(
        static_cast<double>(counting.measurements), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.SetLabel(out);
}
BENCHMARK(BM_BuildShortenedObjectName)
    ->ArgNames({"long", "segments", "font"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}});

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
