// Shortening speed: "Net.Alpha.Beta.Gamma.Msg" and a 120-byte name, cut by
// characters and by segments, measured at a fixed pitch of 10 px and in
// DejaVu Sans (fontconfig's sans-serif) at 16 px. Reports ns per call and
// the measurements each call asks for.
#include "Numlet.h"
#include "numlet/FixedPitchMeasurer.h"
#include "numlet/FontMeasurer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct Options final : IShortenNameOptions {
    bool bySegments = false;
    bool IsShorteningEnabled() override { return true; }
    bool AlwaysHideMiddle() override { return false; }
    int GetEllipsisAtStart() override { return 0; }
    bool ShortenBySegments() override { return bySegments; }
    bool HasPrefix() override { return true; }
    bool HasSuffix() override { return true; }
    int GetPrefixCount() override { return 1; }
    int GetSuffixCount() override { return 1; }
    const char* GetPrefixSeparators() override { return "."; }
    const char* GetSuffixSeparators() override { return "."; }
};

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

const std::string kShort = "Net.Alpha.Beta.Gamma.Msg";
// 120 bytes: a prefix, eighteen segments of five letters and a suffix.
const std::string kLong = [] {
    std::string name = "Plant.";
    for (int i = 0; i < 18; ++i) name += std::string(5, static_cast<char>('a' + i)) + ".";
    name += "Sig";
    while (name.size() < 120) name.insert(6, "x");
    return name;
}();

ITextMeasurer* FontOrNull()
{
    static std::unique_ptr<FontMeasurer> font = [] {
        FontMeasurer::Options options;
        options.pixelSize = 16;
        return FontMeasurer::Create(options, nullptr);
    }();
    return font.get();
}

// args: name (0 short, 1 long), segments (0/1), measurer (0 fixed, 1 font)
void BM_Shorten(benchmark::State& state)
{
    const std::string& name = state.range(0) == 0 ? kShort : kLong;
    Options options;
    options.bySegments = state.range(1) != 0;
    FixedPitchMeasurer fixed(10);
    ITextMeasurer* inner = state.range(2) == 0 ? &fixed : FontOrNull();
    if (inner == nullptr) {
        state.SkipWithError("no sans-serif font");
        return;
    }
    CountingMeasurer counting(inner);
    int nameWidth = 0;
    inner->MeasureText(name.data(), static_cast<int>(name.size()), &nameWidth);
    const int width = nameWidth * 2 / 3;  // a third of the name must go
    char out[2048];
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildShortenedObjectName(&options, name.c_str(), &counting, width,
                                                          out, sizeof out - 1, nullptr));
    }
    state.counters["measurements"] =
        benchmark::Counter(static_cast<double>(counting.measurements),
                           benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(out));
}

BENCHMARK(BM_Shorten)
    ->ArgNames({"long", "segments", "font"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}});

} // namespace

BENCHMARK_MAIN();
