// Name functions per call. `names_bench --table` prints split, shortening
// and extended name on 50- and 200-byte names in three code pages beside a
// plain memchr/strrchr split, in instructions (callgrind) and ns.
//
// The Google Benchmark cases: SplitObjectName on typical names (one in UTF-8),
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

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define NUMLET_BENCH_CALLGRIND 1
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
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

// The table: each call per call, on 50- and 200-byte names in the
// single-byte page, UTF-8 and page 932, beside a plain memchr/strrchr
// split of the same names; nanoseconds here, instructions counted by
// running the table again under callgrind (CALLGRIND_DUMP_STATS_AT after
// a fixed number of calls).
struct TableName {
    int page;
    const char* pageName;
    std::size_t bytes;
    std::string text;
};

// Segments of 4 to 7 characters between "."; every character of the page
// but the separators is of more than one byte where the page has such.
std::string MakeTableName(int page, std::size_t bytes)
{
    static const char* const kUtf8[] = {"\xCE\xA9", "\xCE\xBC", "\xD0\x94", "\xD0\xB0", "\xC3\xA4",
                                        "\xE2\x82\xAC"};
    static const char* const kCp932[] = {"\x83\x41", "\x83\x5C", "\x82\xA0", "\x88\x40", "\x83\x7E"};
    std::string name;
    for (int segment = 0;; ++segment) {
        const int characters = 4 + segment % 4;
        std::string piece;
        for (int c = 0; c < characters; ++c) {
            if (page == NUMLET_CODE_PAGE_UTF8) piece += kUtf8[(segment + c) % 6];
            else if (page == 932) piece += kCp932[(segment + c) % 5];
            else piece += static_cast<char>('a' + (segment * 3 + c) % 26);
        }
        if (name.size() + piece.size() + 1 > bytes) break;
        name += piece + ".";
    }
    name.pop_back();
    name.insert(name.find('.') + 1, bytes - name.size(), 'x');
    return name;
}

// The memory-speed floor: the first "." ends the prefix, the last begins
// the suffix.
void PlainSplit(const char* name, char* prefix, char* middle, char* suffix)
{
    const std::size_t length = std::strlen(name);
    const char* first = static_cast<const char*>(std::memchr(name, '.', length));
    const char* last = std::strrchr(name, '.');
    if (first == nullptr || first == last) {
        prefix[0] = suffix[0] = '\0';
        std::memcpy(middle, name, length + 1);
        return;
    }
    const std::size_t prefixLength = static_cast<std::size_t>(first + 1 - name);
    std::memcpy(prefix, name, prefixLength);
    prefix[prefixLength] = '\0';
    const std::size_t middleLength = static_cast<std::size_t>(last - first - 1);
    std::memcpy(middle, first + 1, middleLength);
    middle[middleLength] = '\0';
    std::memcpy(suffix, last, static_cast<std::size_t>(name + length - last) + 1);
}

struct LevelsObject final : IShortenNameObject, IShortenNameStyle {
    std::string pieces[5]; // level 1, level 2, level 3, parent, name
    explicit LevelsObject(const std::string& name)
    {
        std::size_t from = 0;
        for (int i = 0; i < 4; ++i) {
            const std::size_t dot = name.find('.', from);
            pieces[i] = name.substr(from, dot - from);
            from = dot + 1;
        }
        pieces[4] = name.substr(from);
    }
    IShortenNameStyle* GetNameStyle() override { return this; }
    const char* GetName() override { return pieces[4].c_str(); }
    const char* GetLevel2Name() override { return pieces[1].c_str(); }
    const char* GetParentName() override { return pieces[3].c_str(); }
    const char* GetLevel1Name() override { return pieces[0].c_str(); }
    const char* GetLevel3Name() override { return pieces[2].c_str(); }
    const char* GetAlternativeName() override { return nullptr; }
    const char* GetOwnerName() override { return nullptr; }
    const char* GetSuffix(int, int) override { return nullptr; }
    bool HasLevels() override { return true; }
    bool IsOwnerFirst() override { return false; }
    bool PreferAlternativeName() override { return false; }
};

struct TableRow {
    std::string call;
    std::string column; // page and bytes
    double ns = 0;
    double instructions = -1;
};

// Calls `call` `calls` times: under callgrind between a reset and a dump
// labelled `label`, else timed (best of five).
template <typename Call>
double Run(const std::string& label, int calls, bool counting, Call call)
{
    for (int i = 0; i < 50; ++i) call(); // glyphs loaded, caches warm
#if defined(NUMLET_BENCH_CALLGRIND)
    if (counting) {
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < calls; ++i) call();
        CALLGRIND_DUMP_STATS_AT(label.c_str());
        return 0;
    }
#else
    (void)label;
    (void)counting;
#endif
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) call();
        const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / calls);
    }
    return best;
}

std::vector<TableRow> RunTable(bool counting, int calls)
{
    std::vector<TableRow> rows;
    const int pages[] = {NUMLET_CODE_PAGE_SINGLE_BYTE, NUMLET_CODE_PAGE_UTF8, 932};
    const char* const pageNames[] = {"single-byte", "UTF-8", "932"};
    for (std::size_t bytes : {std::size_t{50}, std::size_t{200}}) {
        for (int p = 0; p < 3; ++p) {
            SetMultibyteCodePage(pages[p]);
            const std::string name = MakeTableName(pages[p], bytes);
            const std::string column = std::to_string(bytes) + " B " + pageNames[p];
            Options options;
            char prefix[1100], middle[1100], suffix[1100], out[1100];
            FixedPitchMeasurer fixed(10);
#if defined(NUMLET_BENCH_FONT)
            FontMeasurer::Options fontOptions;
            fontOptions.family = "DejaVu Sans";
            fontOptions.pixelSize = 16;
            std::unique_ptr<FontMeasurer> font = FontMeasurer::Create(fontOptions, nullptr);
#endif
            LevelsObject object(name);
            auto add = [&](const std::string& call, auto body) {
                TableRow row{call, column};
                const double value = Run(call + " | " + column, calls, counting, body);
                row.ns = value;
                rows.push_back(row);
            };
            add("memchr/strrchr split", [&] {
                PlainSplit(name.c_str(), prefix, middle, suffix);
                benchmark::DoNotOptimize(middle);
                benchmark::ClobberMemory();
            });
            add("SplitObjectName", [&] {
                SplitObjectName(&options, name.c_str(), prefix, middle, suffix);
                benchmark::DoNotOptimize(middle);
                benchmark::ClobberMemory();
            });
            auto shorten = [&](const char* call, ITextMeasurer* measurer) {
                int nameWidth = 0;
                measurer->MeasureText(name.data(), static_cast<int>(name.size()), &nameWidth);
                const int width = nameWidth * 2 / 3;
                add(std::string("one measurement, ") + call, [&, measurer] {
                    int w = 0;
                    measurer->MeasureText(name.data(), static_cast<int>(name.size()), &w);
                    benchmark::DoNotOptimize(w);
                });
                add(std::string("BuildShortenedObjectName, ") + call, [&, measurer, width] {
                    benchmark::DoNotOptimize(BuildShortenedObjectName(
                        &options, name.c_str(), measurer, width, out, sizeof out - 1, nullptr));
                    benchmark::ClobberMemory();
                });
            };
            shorten("fixed pitch", &fixed);
#if defined(NUMLET_BENCH_FONT)
            if (font) shorten("font", font.get());
#endif
            add("BuildExtendedObjectName", [&] {
                benchmark::DoNotOptimize(BuildExtendedObjectName(&object, 0x306, out, 1030, 0, 0));
                benchmark::ClobberMemory();
            });
        }
    }
    SetMultibyteCodePage(NUMLET_CODE_PAGE_SINGLE_BYTE);
    return rows;
}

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

namespace {

constexpr int kCountedCalls = 200;

// Reads the dumps callgrind wrote for the table's rows: each names its
// row in its "desc: Trigger" line and counts the instructions in its
// "summary:" line.
void ReadCounts(const std::string& folder, std::vector<TableRow>& rows)
{
    for (int dump = 1; dump <= static_cast<int>(rows.size()) + 1; ++dump) {
        std::ifstream in(folder + "/cg.out." + std::to_string(dump));
        std::string line, label;
        double instructions = -1;
        while (std::getline(in, line)) {
            const std::string trigger = "desc: Trigger: Client Request: ";
            if (line.compare(0, trigger.size(), trigger) == 0) label = line.substr(trigger.size());
            if (line.compare(0, 9, "summary: ") == 0) instructions = std::atof(line.c_str() + 9);
        }
        for (TableRow& row : rows) {
            if (row.call + " | " + row.column == label) row.instructions = instructions / kCountedCalls;
        }
    }
}

int Table(const char* self, bool counting)
{
    if (counting) {
        RunTable(true, kCountedCalls);
        return 0;
    }
    std::vector<TableRow> rows = RunTable(false, 3000);
    char folder[] = "/tmp/names-bench.XXXXXX";
    if (mkdtemp(folder) != nullptr) {
        const std::string command = "valgrind --tool=callgrind --callgrind-out-file=" +
                                    std::string(folder) + "/cg.out '" + self +
                                    "' --table --count >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) ReadCounts(folder, rows);
        std::system(("rm -rf '" + std::string(folder) + "'").c_str());
    }
    auto find = [&](const std::string& call, const std::string& column) -> const TableRow* {
        for (const TableRow& row : rows) {
            if (row.call == call && row.column == column) return &row;
        }
        return nullptr;
    };
    std::printf("%-38s %-16s %12s %9s  %s\n", "call", "name", "instructions", "ns", "ratio");
    for (const TableRow& row : rows) {
        // The ratios the speed targets are read from.
        std::string ratio;
        const TableRow* base = nullptr;
        if (row.call == "SplitObjectName") base = find("memchr/strrchr split", row.column);
        if (row.call.compare(0, 26, "BuildShortenedObjectName, ") == 0) {
            base = find("one measurement, " + row.call.substr(26), row.column);
        }
        if (base != nullptr && base->instructions > 0 && row.instructions > 0) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2fx %s", row.instructions / base->instructions,
                          row.call == "SplitObjectName" ? "the plain split" : "one measurement");
            ratio = text;
        }
        if (row.call == "BuildShortenedObjectName, font" &&
            row.column.find("UTF-8") != std::string::npos) {
            std::string single = row.column;
            single.replace(single.find("UTF-8"), 5, "single-byte");
            const TableRow* s = find(row.call, single);
            if (s != nullptr && s->instructions > 0 && row.instructions > 0) {
                char text[64];
                std::snprintf(text, sizeof text, ", %.2fx single-byte",
                              row.instructions / s->instructions);
                ratio += text;
            }
        }
        std::printf("%-38s %-16s %12.0f %9.1f  %s\n", row.call.c_str(), row.column.c_str(),
                    row.instructions, row.ns, ratio.c_str());
    }
    return 0;
}

} // namespace

// --table prints the table above; otherwise the Google Benchmark cases run.
int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--table") == 0) {
        return Table(argv[0], argc >= 3 && std::strcmp(argv[2], "--count") == 0);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
