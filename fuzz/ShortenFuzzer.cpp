// BuildShortenedObjectName, both overloads, on names, settings and
// measurers from the input, in every code page.
//
// Input: control byte (bits 0-2 the code page: 0, 932, 936, 949, 950 for 0
// to 4, the rest modulo 5; bit 3 the in-place overload); a byte whose bits
// 0-5 answer IsShorteningEnabled, AlwaysHideMiddle, GetEllipsisAtStart,
// ShortenBySegments, HasPrefix and HasSuffix; prefix and suffix count
// (Input::Int each); prefix and suffix separators (texts: a length byte,
// 0xFF for null, and the bytes); the width (Input::Int); the measurer: a
// byte (bits 0-1: 0 fixed pitch, 1 a width per byte value, 2 widths fail,
// 3 the average fails), the pitch or the seed of the byte widths
// (Input::Int) and the average width (Input::Int); the size (2 bytes); the
// name (the rest).
#include "FuzzInput.h"

#include "Numlet.h"
#include "platform/Multibyte.h"

#include <climits>
#include <cstring>
#include <optional>
#include <string>

using numlet::fuzz::ExactBuffer;
using numlet::fuzz::Input;
using numlet::fuzz::Pointer;
using numlet::fuzz::Text;

namespace {

struct Options final : IShortenNameOptions {
    std::uint8_t answers = 0;
    int prefixCount = 0, suffixCount = 0;
    std::optional<std::string> prefixSeparators, suffixSeparators;

    bool IsShorteningEnabled() override { return (answers & 1) != 0; }
    bool AlwaysHideMiddle() override { return (answers & 2) != 0; }
    int GetEllipsisAtStart() override { return (answers >> 2) & 1; }
    bool ShortenBySegments() override { return (answers & 8) != 0; }
    bool HasPrefix() override { return (answers & 16) != 0; }
    bool HasSuffix() override { return (answers & 32) != 0; }
    int GetPrefixCount() override { return prefixCount; }
    int GetSuffixCount() override { return suffixCount; }
    const char* GetPrefixSeparators() override { return Pointer(prefixSeparators); }
    const char* GetSuffixSeparators() override { return Pointer(suffixSeparators); }
};

// Checks that every measured range lies inside a text (no terminator in
// it) and counts the measurements.
struct Measurer final : ITextMeasurer {
    int kind = 0;
    int value = 0;
    int average = 0;
    long measurements = 0;

    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        ++measurements;
        NUMLET_FUZZ_CHECK(byteCount >= 0);
        NUMLET_FUZZ_CHECK(std::memchr(text, '\0', static_cast<std::size_t>(byteCount)) == nullptr);
        if (kind == 2) return false;
        long long total = 0;
        for (int i = 0; i < byteCount; ++i) {
            const unsigned byte = static_cast<unsigned char>(text[i]);
            total += kind == 1 ? static_cast<int>((byte * 2654435761u + static_cast<unsigned>(value)) >> 27) - 4
                               : value;
        }
        *width = static_cast<int>(total < INT_MIN ? INT_MIN : total > INT_MAX ? INT_MAX : total);
        return true;
    }
    bool GetAverageCharWidth(int* width) override
    {
        if (kind == 3) return false;
        *width = average;
        return true;
    }
};

// The longest start of `text` of at most `budget` bytes that ends at a
// character boundary.
std::string Cut(const std::string& text, std::size_t budget)
{
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t length = numlet::platform::CharLength(text.c_str() + end);
        if (end + length > budget) break;
        end += length;
    }
    return text.substr(0, end);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int kPages[] = {0, 932, 936, 949, 950};
    Input in(data, size);
    const std::uint8_t control = in.Byte();
    SetMultibyteCodePage(kPages[(control & 7) % 5]);
    const bool inPlace = (control & 8) != 0;

    Options options;
    options.answers = in.Byte();
    options.prefixCount = in.Int();
    options.suffixCount = in.Int();
    options.prefixSeparators = Text(in);
    options.suffixSeparators = Text(in);
    const int width = in.Int();
    Measurer measurer;
    measurer.kind = in.Byte() & 3;
    measurer.value = in.Int();
    measurer.average = in.Int();
    const unsigned budget = static_cast<unsigned>(in.Unsigned(2));
    std::string name = in.Rest(4096);
    name = name.substr(0, name.find('\0'));
    // The name as the code page reads it: a lead byte before the end ends it.
    const std::string read = name.substr(0, numlet::platform::TextLength(name.c_str()));

    bool shortened = true;
    std::string result;
    if (inPlace) {
        ExactBuffer text(name.size() + 1);
        std::memcpy(text.data(), name.c_str(), name.size() + 1);
        NUMLET_FUZZ_CHECK(BuildShortenedObjectName(&options, text.data(), &measurer, width,
                                                   &shortened) == text.data());
        result.assign(text.data(), text.TextLength());
        NUMLET_FUZZ_CHECK(result.size() <= name.size());
        if (!options.IsShorteningEnabled()) NUMLET_FUZZ_CHECK(result == name);
    } else {
        ExactBuffer out(static_cast<std::size_t>(budget) + 1);
        NUMLET_FUZZ_CHECK(BuildShortenedObjectName(&options, name.c_str(), &measurer, width,
                                                   out.data(), budget, &shortened) == out.data());
        result.assign(out.data(), out.TextLength());
        NUMLET_FUZZ_CHECK(result.size() <= budget);
        if (!options.IsShorteningEnabled()) NUMLET_FUZZ_CHECK(result == Cut(read, budget));
    }
    // A text the call wrote has no character cut in two (a name left
    // untouched keeps whatever it ended with).
    if (result != name) {
        NUMLET_FUZZ_CHECK(numlet::platform::TextLength(result.c_str()) == result.size());
    }
    // Each candidate cut costs one measurement, at most one per byte of the
    // 1030-byte middle, besides the name and the ellipsis.
    NUMLET_FUZZ_CHECK(measurer.measurements <= 2 + 1031);
    if (!options.IsShorteningEnabled()) NUMLET_FUZZ_CHECK(!shortened && measurer.measurements == 0);
    // Unshortened, the name comes back as it was, within the work areas
    // and the budget.
    const std::size_t limit = inPlace ? name.size() : budget;
    if (!shortened && read.size() <= 1030) {
        NUMLET_FUZZ_CHECK(result == Cut(read, limit) || (inPlace && result == name));
    }
    return 0;
}
