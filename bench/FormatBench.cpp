// Formatting speed beside the C library and the standard library, over the
// same 4096 values per value set, and the ratios that the targets speak of:
// each form against the floor (the 17 digits every form needs,
// std::to_chars(scientific, 16)), against std::to_chars(fixed, p) and
// against its printf peer.
#include "Host.h"
#include "Numlet.h"
#include "ValueSets.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::kSets;
using bench::kSetNames;

using Format = std::function<void(double, char*)>;

// One form to measure; `peer` names its printf peer, `fixed` the precision
// of its std::to_chars(fixed) peer (-1: none).
struct Form {
    std::string name;
    Format format;
    std::string peer;
    int fixed;
};

unsigned Numlet(double v, char* buffer, int representation, int precision, unsigned long flags)
{
    return fNumletIntoBuffer(v, static_cast<eRepresentation>(representation), precision, 10, flags,
                             buffer, NUMLET_MIN_BUFFER_SIZE);
}

// The tests' host: representation 0 at two decimals.
host::Options twoDecimals;

Format Snprintf(const char* format)
{
    return [format](double v, char* b) { std::snprintf(b, NUMLET_MIN_BUFFER_SIZE, format, v); };
}

Format ToChars(std::chars_format format, int precision)
{
    return [format, precision](double v, char* b) {
        *std::to_chars(b, b + NUMLET_MIN_BUFFER_SIZE, v, format, precision).ptr = '\0';
    };
}

Format Rep(int representation, int precision, unsigned long flags = 0)
{
    return [=](double v, char* b) { Numlet(v, b, representation, precision, flags); };
}

constexpr unsigned long ALWAYS = FMT_ALWAYS_EXPONENT;
constexpr unsigned long SIG = FMT_SIGNIFICANT;
constexpr unsigned long ENG = FMT_ENGINEERING;

std::vector<Form> Peers()
{
    return {
        {"floor to_chars(scientific,16)", ToChars(std::chars_format::scientific, 16), "", -1},
        {"to_chars(fixed,0)", ToChars(std::chars_format::fixed, 0), "", -1},
        {"to_chars(fixed,2)", ToChars(std::chars_format::fixed, 2), "", -1},
        {"to_chars(fixed,6)", ToChars(std::chars_format::fixed, 6), "", -1},
        {"%.0f", Snprintf("%.0f"), "", -1},
        {"%.2f", Snprintf("%.2f"), "", -1},
        {"%.6f", Snprintf("%.6f"), "", -1},
        {"%.17g", Snprintf("%.17g"), "", -1},
        {"%.3e", Snprintf("%.3e"), "", -1},
    };
}

std::vector<Form> Forms()
{
    return {
        {"rep0 p0", Rep(0, 0), "%.0f", 0},
        {"rep0 p2", Rep(0, 2), "%.2f", 2},
        {"rep0 p6", Rep(0, 6), "%.6f", 6},
        {"rep1 p0", Rep(1, 0), "%.0f", 0},
        {"rep1 p2", Rep(1, 2), "%.2f", 2},
        {"rep1 p6", Rep(1, 6), "%.6f", 6},
        {"rep2 20 digits", Rep(2, 0), "%.17g", -1},
        {"rep3 always p3", Rep(3, 3, ALWAYS), "%.3e", -1},
        {"rep3 eng p3", Rep(3, 3, ALWAYS | ENG), "%.3e", -1},
        {"rep3 sig 3", Rep(3, 3, ALWAYS | SIG), "%.3e", -1},
        {"rep3 eng sig 3", Rep(3, 3, ALWAYS | SIG | ENG), "%.3e", -1},
        {"rep3 auto p2", Rep(3, 2), "%.2f", -1},
        {"rep3 auto sig 3", Rep(3, 3, SIG), "%.3e", -1},
        {"rep0 p INT_MAX", Rep(0, INT_MAX), "", -1},
        {"rep3 always p INT_MAX", Rep(3, INT_MAX, ALWAYS), "", -1},
        {"fNumletNewIntoBuffer", [](double v, char* b) {
             fNumletNewIntoBuffer(&twoDecimals, v, b, NUMLET_MIN_BUFFER_SIZE, false);
         }, "", -1},
        {"fNumlet", [](double v, char* b) { benchmark::DoNotOptimize(fNumlet(&twoDecimals, v)); b[0] = 0; }, "", -1},
    };
}

std::map<std::string, double> nsPerValue; // "name/set"

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto counter = run.counters.find("ns/value");
            if (counter != run.counters.end()) nsPerValue[run.benchmark_name()] = counter->second.value * 1e9;
        }
    }
};

double Get(const std::string& name, int set)
{
    const auto it = nsPerValue.find(name + "/" + std::to_string(set));
    return it == nsPerValue.end() ? 0.0 : it->second;
}

void PrintTable(const std::vector<Form>& forms)
{
    std::printf("\n%-22s %-6s %8s %7s %9s %9s\n", "form", "set", "ns/value", "xfloor",
                "xto_chars", "printf/us");
    for (const Form& form : forms) {
        for (int set = 0; set < kSets; ++set) {
            const double ours = Get(form.name, set);
            const double floor = Get("floor to_chars(scientific,16)", set);
            if (ours == 0 || floor == 0) continue;
            std::printf("%-22s %-6s %8.1f %7.2f", form.name.c_str(), kSetNames[set], ours, ours / floor);
            if (form.fixed >= 0) {
                std::printf(" %9.2f", ours / Get("to_chars(fixed," + std::to_string(form.fixed) + ")", set));
            } else {
                std::printf(" %9s", "");
            }
            if (!form.peer.empty()) {
                std::printf(" %9.2f", Get(form.peer, set) / ours);
            }
            std::printf("\n");
        }
    }
    std::printf("\n%-30s %6s %6s %6s\n", "ratio", kSetNames[0], kSetNames[1], kSetNames[2]);
    const auto ratio = [](const char* label, const std::string& a, const std::string& b) {
        std::printf("%-30s", label);
        for (int set = 0; set < kSets; ++set) std::printf(" %6.2f", Get(a, set) / Get(b, set));
        std::printf("\n");
    };
    ratio("rep0 p INT_MAX / rep0 p2", "rep0 p INT_MAX", "rep0 p2");
    ratio("rep3 p INT_MAX / rep3 p3", "rep3 always p INT_MAX", "rep3 always p3");
    ratio("fNumlet / fNumletNewIntoBuffer", "fNumlet", "fNumletNewIntoBuffer");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<Form> all = Peers();
    const std::vector<Form> forms = Forms();
    all.insert(all.end(), forms.begin(), forms.end());
    for (const Form& form : all) {
        benchmark::RegisterBenchmark(form.name.c_str(), [format = form.format](benchmark::State& state) {
            bench::RunOverSet(state, format);
        })->DenseRange(0, kSets - 1);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(forms);
    benchmark::Shutdown();
    return 0;
}
