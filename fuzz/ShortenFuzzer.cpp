// Both BuildShortenedObjectName overloads with a measurer whose widths come
// from the input: the caller-buffer form writes into exactly size + 1
// bytes, the in-place form into the name's own block, and the two agree.
//
// Input: control byte (bits 0-1 code page, bit 2 keep the bytes after a NUL
// in the name's block, bit 3 no `shortened` flag), the options
// (NameOptions.h), the measurer (a byte of failure bits, then the average
// width and four byte widths, Input::Int each), width (Input::Int), size (2
// bytes, % 4200), then the name. Each input is also shortened at a fixed
// pitch, where the widths add up, and checked against what that
// guarantees.
#include "NameOptions.h"

#include "numlet/FixedPitchMeasurer.h"

#include <algorithm>

using namespace numlet::fuzz;

namespace {

// Widths by byte value modulo 4, summed without overflow and clamped to
// the int range, as a host's measurer might report them; either operation
// may fail, as a GDI call can.
class FuzzedMeasurer final : public ITextMeasurer {
public:
    explicit FuzzedMeasurer(Input& in)
    {
        failures_ = in.Byte();
        average_ = in.Int();
        for (int& w : widths_) w = in.Int();
    }

    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        // The library measures whole texts or their first characters, never
        // past a terminator.
        NUMLET_FUZZ_CHECK(byteCount >= 0);
        NUMLET_FUZZ_CHECK(std::memchr(text, '\0', static_cast<std::size_t>(byteCount)) == nullptr);
        ++measurements;
        std::int64_t sum = 0;
        for (int i = 0; i < byteCount; ++i) sum += widths_[static_cast<unsigned char>(text[i]) % 4];
        // Bit 1: every measurement fails; bit 2: those of odd byte counts.
        if ((failures_ & 2) != 0 || ((failures_ & 4) != 0 && byteCount % 2 == 1)) return false;
        *width = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
        return true;
    }

    bool GetAverageCharWidth(int* width) override
    {
        if ((failures_ & 1) != 0) return false;
        *width = average_;
        return true;
    }

    long measurements = 0;

private:
    std::uint8_t failures_;
    int average_;
    int widths_[4];
};

bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
bool EndsWith(const std::string& s, const std::string& p)
{
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// Whether `text` reads as the split's prefix and suffix (each less the dot
// an ellipsis next to it absorbs) around a middle that `accept` takes;
// accept(prefix, middle, suffix) sees the parts as the text holds them.
template <typename Accept>
bool ReadsAsSplit(const ModelSplit& split, const std::string& text, Accept accept)
{
    for (int dropPrefixDot = 0; dropPrefixDot < 2; ++dropPrefixDot) {
        for (int dropSuffixDot = 0; dropSuffixDot < 2; ++dropSuffixDot) {
            if (dropPrefixDot && !EndsWith(split.prefix, ".")) continue;
            if (dropSuffixDot && !StartsWith(split.suffix, ".")) continue;
            const std::string prefix = split.prefix.substr(0, split.prefix.size() - dropPrefixDot);
            const std::string suffix = split.suffix.substr(dropSuffixDot);
            if (text.size() < prefix.size() + suffix.size() + 3) continue;
            if (!StartsWith(text, prefix) || !EndsWith(text, suffix)) continue;
            const std::string middle =
                text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
            if (middle.find("...") == std::string::npos) continue;
            if (dropPrefixDot && !StartsWith(middle, "...")) continue;
            if (dropSuffixDot && !EndsWith(middle, "...")) continue;
            if (accept(prefix, middle, suffix)) return true;
        }
    }
    return false;
}

// The properties of a shortening at 10 px per character: a name that fits
// stays whole; a shortened one fits unless its prefix, "..." and suffix
// alone do not, and keeps a start (ellipsis at the end) or an end (at the
// start) of the real middle, in whole characters or whole segments as
// asked, or hides it when asked.
void CheckFixedPitch(NameRun& run, FuzzedNameOptions& options, const char* name,
                     const std::string& readable, int width)
{
    FixedPitchMeasurer fixed(10);
    auto measure = [&](const std::string& text) {
        int w = 0;
        fixed.MeasureText(text.data(), static_cast<int>(text.size()), &w);
        return w;
    };
    const unsigned size = 4 * 1031;
    ExactBuffer out(size + 1);
    bool shortened = false;
    BuildShortenedObjectName(&options, name, &fixed, width, out.data(), size, &shortened);
    const std::string text(out.data());
    if (!options.alwaysHide && measure(std::string(name)) <= width) {
        NUMLET_FUZZ_CHECK(!shortened);
        NUMLET_FUZZ_CHECK(text == readable);
    }
    if (!shortened || readable.size() > 1030) return;

    const ModelSplit split = SplitByModel(run.model, options, readable);
    const std::string prefixSet =
        options.prefixSeparators ? run.model.Readable(options.prefixSeparators.get()) : "";
    const std::string suffixSet =
        options.suffixSeparators ? run.model.Readable(options.suffixSeparators.get()) : "";
    const std::string& real = split.middle;
    auto keptMiddle = [&](const std::string& middle) {
        if (options.alwaysHide) return middle == "...";
        if (options.ellipsisAtStart == 0) {
            if (!EndsWith(middle, "...")) return false;
            const std::string kept = middle.substr(0, middle.size() - 3);
            if (!StartsWith(real, kept) || !run.model.IsBoundary(real, kept.size())) return false;
            if (!options.bySegments || kept.empty()) return true;
            for (std::size_t at : run.model.Separators(real, suffixSet))
                if (at == kept.size()) return true;
            return false;
        }
        if (!StartsWith(middle, "...")) return false;
        const std::string kept = middle.substr(3);
        const std::size_t from = real.size() - std::min(real.size(), kept.size());
        if (!EndsWith(real, kept) || !run.model.IsBoundary(real, from)) return false;
        if (!options.bySegments || kept.empty()) return true;
        for (std::size_t at : run.model.Separators(real, prefixSet))
            if (at + run.model.CharAt(real, at) == from) return true;
        return false;
    };
    NUMLET_FUZZ_CHECK(ReadsAsSplit(split, text, [&](const std::string& prefix, const std::string& middle,
                                                    const std::string& suffix) {
        return keptMiddle(middle) &&
               (measure(text) <= width || measure(prefix + "..." + suffix) > width);
    }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NameRun run(data, size);
    FuzzedNameOptions options(run.in);
    FuzzedMeasurer measurer(run.in);
    const int width = run.in.Int();
    const unsigned outSize = static_cast<unsigned>(run.in.Unsigned(2) % 4200);
    const bool withFlag = (run.control & 8) == 0;
    const std::string bytes = NameBytes(run.in, (run.control & 4) != 0);
    const auto name = ExactText(bytes);
    const std::string readable = run.model.Readable(name.get());
    const std::size_t length = std::strlen(name.get());

    ExactBuffer out(std::size_t{outSize} + 1);
    bool shortened = true;
    const char* result = BuildShortenedObjectName(&options, name.get(), &measurer, width, out.data(),
                                                  outSize, withFlag ? &shortened : nullptr);
    NUMLET_FUZZ_CHECK(result == out.data());
    NUMLET_FUZZ_CHECK(out.TextLength() <= outSize);
    const std::string text(out.data());
    NUMLET_FUZZ_CHECK(run.model.WholeCharacters(text));
    NUMLET_FUZZ_CHECK(run.model.CharactersFrom(text, readable));
    NUMLET_FUZZ_CHECK(std::memcmp(name.get(), bytes.data(), bytes.size()) == 0);
    NUMLET_FUZZ_CHECK(!options.reservedCalled);
    // Each candidate cut costs one measurement, at most one per byte of the
    // 1030-byte middle, besides the name and the ellipsis.
    NUMLET_FUZZ_CHECK(measurer.measurements <= 2 + 1031);
    if (!options.enabled) {
        NUMLET_FUZZ_CHECK(text == run.model.Cut(readable, outSize));
        NUMLET_FUZZ_CHECK(measurer.measurements == 0);
    }
    // Unshortened, a name that fits the work areas comes back whole (as
    // prefix and suffix joined when the split left no middle), cut at the
    // size.
    if (withFlag && !shortened && readable.size() <= 1030)
        NUMLET_FUZZ_CHECK(text == run.model.Cut(readable, outSize));

    // With room for everything, a shortened name is the split's prefix and
    // suffix (each less the dot the ellipsis absorbs) around a middle with
    // "...".
    if (withFlag && shortened && outSize >= 3 * 1030 + 3) {
        const ModelSplit split = SplitByModel(run.model, options, run.model.Cut(readable, 1030));
        NUMLET_FUZZ_CHECK(!split.middle.empty());
        NUMLET_FUZZ_CHECK(ReadsAsSplit(split, text, [](const std::string&, const std::string&,
                                                       const std::string&) { return true; }));
    }

    // With the fixed-pitch measurer, an additive one: what the shortening
    // guarantees for widths that add up.
    if (options.enabled) CheckFixedPitch(run, options, name.get(), readable, width);

    // In place: the text never grows, and it is what the caller-buffer form
    // gives under the name's own length.
    const auto inPlace = ExactText(bytes);
    measurer.measurements = 0;
    bool inPlaceShortened = true;
    const char* same = BuildShortenedObjectName(&options, inPlace.get(), &measurer, width,
                                                withFlag ? &inPlaceShortened : nullptr);
    NUMLET_FUZZ_CHECK(same == inPlace.get());
    NUMLET_FUZZ_CHECK(std::strlen(inPlace.get()) <= length);
    NUMLET_FUZZ_CHECK(std::memcmp(inPlace.get() + length + 1, bytes.data() + std::min(length + 1, bytes.size()),
                                  bytes.size() - std::min(length + 1, bytes.size())) == 0);
    if (!options.enabled) {
        NUMLET_FUZZ_CHECK(std::memcmp(inPlace.get(), bytes.data(), bytes.size()) == 0);
        return 0;
    }
    ExactBuffer sameSize(length + 1);
    bool sameShortened = true;
    BuildShortenedObjectName(&options, name.get(), &measurer, width, sameSize.data(),
                             static_cast<unsigned>(length), &sameShortened);
    // (A name left untouched in place keeps a lead byte without a trail
    // byte at its end, which a copy drops.)
    NUMLET_FUZZ_CHECK(run.model.Readable(inPlace.get()) == sameSize.data());
    if (withFlag) NUMLET_FUZZ_CHECK(inPlaceShortened == sameShortened);
    return 0;
}
