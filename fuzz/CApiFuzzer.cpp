// The C functions of numlet/numlet_c.h against the C++ exports they wrap:
// each text equals the export's for the same input, nothing is written
// outside the caller's blocks, and a call that names its code page leaves
// the selection alone.
//
// Encoding: function byte (% 5: format_many, split, shorten, shorten in
// place, extend), the call's code page (byte % 9: 0, 1252, 932, 936, 949,
// 950, 65001, or the unknown 437 and -1), the page selected meanwhile (byte
// % 6), then the function's fields (below).
#include "FuzzInput.h"

#include "numlet/numlet_c.h"

#include "Numlet.h"
#include "numlet/CodePage.h"
#include "numlet/FixedPitchMeasurer.h"

#include <vector>

namespace {

using numlet::fuzz::ExactBuffer;
using numlet::fuzz::Input;

constexpr int kCallPages[] = {0, 1252, 932, 936, 949, 950, 65001, 437, -1};
constexpr int kSelectedPages[] = {0, 932, 936, 949, 950, 65001};
constexpr std::size_t kGuard = 32;
constexpr char kGuardByte = '\x5a';

// A block with guard bytes on both sides, checked after the call.
class GuardedBlock {
public:
    explicit GuardedBlock(std::size_t size) : bytes_(size + 2 * kGuard, kGuardByte), size_(size) {}
    char* data() { return bytes_.data() + kGuard; }
    // Whether no byte of the block was written.
    bool Untouched() const
    {
        for (char b : bytes_) {
            if (b != kGuardByte) return false;
        }
        return true;
    }
    bool GuardsKept() const
    {
        for (std::size_t i = 0; i < kGuard; ++i) {
            if (bytes_[i] != kGuardByte || bytes_[kGuard + size_ + i] != kGuardByte) return false;
        }
        return true;
    }

private:
    std::vector<char> bytes_;
    std::size_t size_;
};

// ---------------------------------------------------------------------------
// format_many: settings (representation, precision, digits as Input::Int, a
// switches byte), no_decimals, text_size (Input::Int, at most 65536), a
// count byte, the block size (two bytes, % (count * 48 + 64)), a control
// byte (bit 0 null offsets, 1 null needed, 2 null values, 3 null block),
// then the values.

struct SettingsHost final : INumericValueFormatOptions {
    explicit SettingsHost(const numlet_format_settings& s) : s_(s) {}
    int GetRepresentation() override { return s_.representation; }
    int GetPrecision() override { return s_.precision; }
    int GetDigits() override { return s_.digits; }
    bool ShowTrailingZeros() override { return s_.trim_zeros == 0; }
    bool AlwaysExponent() override { return s_.always_exponent != 0; }
    bool UseEngineering() override { return s_.engineering != 0; }
    bool UseSignificantDigits() override { return s_.significant_digits != 0; }
    bool UseFieldWidth() override { return s_.field_width != 0; }
    bool UseWholeNumber() override { return s_.whole_number != 0; }
    numlet_format_settings s_;
};

void FormatMany(Input& in)
{
    numlet_format_settings s{};
    s.representation = in.Int();
    s.precision = in.Int();
    s.digits = in.Int();
    const std::uint8_t switches = in.Byte();
    s.trim_zeros = switches & 1;
    s.whole_number = (switches >> 1) & 1;
    s.field_width = (switches >> 2) & 1;
    s.always_exponent = (switches >> 3) & 1;
    s.significant_digits = (switches >> 4) & 1;
    s.engineering = (switches >> 5) & 1;
    const int noDecimals = in.Bool() ? 1 : 0;
    const int textSize = std::min(in.Int(), 1 << 16);
    const std::size_t count = in.Byte() % 40;
    const std::size_t blockSize = static_cast<std::size_t>(in.Unsigned(2)) % (count * 48 + 64);
    const std::uint8_t control = in.Byte();
    std::vector<double> values(count);
    for (double& v : values) v = in.Double();

    GuardedBlock block(blockSize);
    std::vector<std::size_t> offsets(count, SIZE_MAX);
    std::size_t needed = SIZE_MAX;
    const double* valuesArg = (control & 4) && count > 0 ? nullptr : values.data();
    char* blockArg = (control & 8) ? nullptr : block.data();
    const int result = numlet_format_many(&s, valuesArg, count, noDecimals, textSize, blockArg,
                                          blockSize, (control & 1) ? nullptr : offsets.data(),
                                          (control & 2) ? nullptr : &needed);
    NUMLET_FUZZ_CHECK(block.GuardsKept());

    const bool badArguments = textSize < NUMLET_MIN_BUFFER_SIZE || (count > 0 && valuesArg == nullptr) ||
                              (blockArg == nullptr && blockSize > 0);
    NUMLET_FUZZ_CHECK((result == NUMLET_ERROR_ARGUMENT) == badArguments);
    if (badArguments) {
        NUMLET_FUZZ_CHECK(block.Untouched() && needed == SIZE_MAX);
        return;
    }
    NUMLET_FUZZ_CHECK(result == NUMLET_OK || result == NUMLET_ERROR_SPACE);

    // The texts of the C++ export, one after the other.
    SettingsHost host(s);
    std::vector<char> text(static_cast<std::size_t>(textSize));
    std::string expected;
    std::vector<std::size_t> starts;
    for (double v : values) {
        const unsigned length = fNumletNewIntoBuffer(&host, v, text.data(), textSize, noDecimals != 0);
        NUMLET_FUZZ_CHECK(length < static_cast<unsigned>(textSize));
        starts.push_back(expected.size());
        expected.append(text.data(), length);
        expected.push_back('\0');
    }
    if (!(control & 2)) NUMLET_FUZZ_CHECK(needed == expected.size());
    NUMLET_FUZZ_CHECK((result == NUMLET_OK) == (expected.size() <= blockSize));
    // The texts that fit, whole, at their offsets; no offset after them.
    bool fits = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = i + 1 < count ? starts[i + 1] : expected.size();
        fits = fits && end <= blockSize;
        if (fits) {
            NUMLET_FUZZ_CHECK(std::memcmp(block.data() + starts[i], expected.data() + starts[i],
                                          end - starts[i]) == 0);
        }
        if (!(control & 1)) NUMLET_FUZZ_CHECK(offsets[i] == (fits ? starts[i] : SIZE_MAX));
    }
}

// ---------------------------------------------------------------------------
// Names: options (switches byte: bit 0 enabled, 1 hide middle, 2 at start,
// 3 by segments, 4 prefix, 5 suffix, 6 null separators; counts as
// Input::Int; separator sets of length byte % 4), then per function below,
// the name last (at most 1500 bytes).

struct NameHost final : IShortenNameOptions {
    explicit NameHost(const numlet_name_options& o) : o_(o) {}
    bool IsShorteningEnabled() override { return o_.shortening_enabled != 0; }
    bool AlwaysHideMiddle() override { return o_.always_hide_middle != 0; }
    int GetEllipsisAtStart() override { return o_.ellipsis_at_start; }
    bool ShortenBySegments() override { return o_.by_segments != 0; }
    bool HasPrefix() override { return o_.has_prefix != 0; }
    bool HasSuffix() override { return o_.has_suffix != 0; }
    int GetPrefixCount() override { return o_.prefix_count; }
    int GetSuffixCount() override { return o_.suffix_count; }
    const char* GetPrefixSeparators() override { return o_.prefix_separators; }
    const char* GetSuffixSeparators() override { return o_.suffix_separators; }
    numlet_name_options o_;
};

struct NameInput {
    numlet_name_options options{};
    std::string prefixSet, suffixSet;
};

void ReadOptions(Input& in, NameInput& n, int callPage)
{
    const std::uint8_t s = in.Byte();
    n.options.shortening_enabled = s & 1;
    n.options.always_hide_middle = (s >> 1) & 1;
    n.options.ellipsis_at_start = (s >> 2) & 1;
    n.options.by_segments = (s >> 3) & 1;
    n.options.has_prefix = (s >> 4) & 1;
    n.options.has_suffix = (s >> 5) & 1;
    n.options.prefix_count = in.Int();
    n.options.suffix_count = in.Int();
    n.prefixSet = in.Rest(in.Byte() % 4);
    n.suffixSet = in.Rest(in.Byte() % 4);
    n.prefixSet.resize(std::strlen(n.prefixSet.c_str()));
    n.suffixSet.resize(std::strlen(n.suffixSet.c_str()));
    if (!(s & 0x40)) {
        n.options.prefix_separators = n.prefixSet.c_str();
        n.options.suffix_separators = n.suffixSet.c_str();
    }
    n.options.code_page = callPage;
}

std::string Name(Input& in)
{
    std::string name = in.Rest(1500);
    name.resize(std::strlen(name.c_str()));
    return name;
}

// A measurer whose answers come from the input: a width per byte (any int,
// negative and huge ones included), an average width, and a pattern of
// calls that fail. Each measurer starts its own count, so the C and the
// C++ side see the same answers in the same order.
struct Answers {
    int perByte = 0;
    int average = 0;
    std::uint8_t failures = 0; // bit i < 7: measurement i % 7 fails; bit 7: the average
};

struct Measured {
    Answers answers;
    int calls = 0;
};

int MeasureText(void* context, const char*, int byteCount, int* width)
{
    auto* m = static_cast<Measured*>(context);
    const int call = m->calls++;
    if ((m->answers.failures >> (call % 7)) & 1) return 0;
    const long long w = static_cast<long long>(m->answers.perByte) * byteCount;
    *width = static_cast<int>(std::clamp<long long>(w, INT_MIN, INT_MAX));
    return 1;
}

int AverageWidth(void* context, int* width)
{
    auto* m = static_cast<Measured*>(context);
    ++m->calls;
    if (m->answers.failures & 0x80) return 0;
    *width = m->answers.average;
    return 1;
}

struct CppMeasurer final : ITextMeasurer {
    Measured m;
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        return ::MeasureText(&m, text, byteCount, width) != 0;
    }
    bool GetAverageCharWidth(int* width) override { return AverageWidth(&m, width) != 0; }
};

// The page the texts of a call are in: the one it names, or the selection.
int TextPage(int callPage, int selected)
{
    if (callPage == 0) return selected;
    return callPage == 1252 ? 0 : callPage;
}

bool KnownPage(int callPage)
{
    return callPage != 437 && callPage != -1;
}

void Split(Input& in, int callPage, int selected)
{
    NameInput n;
    ReadOptions(in, n, callPage);
    const std::string name = Name(in);
    const std::size_t size = name.size() + 1;
    ExactBuffer c[3] = {ExactBuffer(size), ExactBuffer(size), ExactBuffer(size)};
    numlet_split(&n.options, name.c_str(), c[0].data(), c[1].data(), c[2].data());
    NUMLET_FUZZ_CHECK(GetMultibyteCodePage() == selected);
    if (!KnownPage(callPage)) {
        for (ExactBuffer& part : c) NUMLET_FUZZ_CHECK(part.TextLength() == 0);
        return;
    }
    SetMultibyteCodePage(TextPage(callPage, selected));
    ExactBuffer cpp[3] = {ExactBuffer(size), ExactBuffer(size), ExactBuffer(size)};
    NameHost host(n.options);
    SplitObjectName(&host, name.c_str(), cpp[0].data(), cpp[1].data(), cpp[2].data());
    for (int i = 0; i < 3; ++i)
        NUMLET_FUZZ_CHECK(std::memcmp(c[i].data(), cpp[i].data(), size) == 0);
}

// Shortenings: the measurer (byte: bit 0 fixed pitch, else the answers:
// per byte and average as Input::Int, the failures byte), the width
// (Input::Int), the budget (two bytes % 2100), then the name.
void Shorten(Input& in, int callPage, int selected, bool inPlace)
{
    NameInput n;
    ReadOptions(in, n, callPage);
    const bool fixedPitch = in.Bool();
    Answers answers;
    answers.perByte = in.Int();
    answers.average = in.Int();
    answers.failures = in.Byte();
    const int width = in.Int();
    const unsigned size = static_cast<unsigned>(in.Unsigned(2) % 2100);
    const std::string name = Name(in);

    int pitch = answers.perByte;
    Measured cState{answers, 0};
    const numlet_measurer measurer = fixedPitch ? numlet_fixed_pitch_measurer(&pitch)
                                                : numlet_measurer{MeasureText, AverageWidth, &cState};
    ExactBuffer cOut(inPlace ? name.size() + 1 : size + 1);
    int cShortened = -1;
    const char* cResult = nullptr;
    if (inPlace) {
        std::memcpy(cOut.data(), name.c_str(), name.size() + 1);
        cResult = numlet_shorten_in_place(&n.options, cOut.data(), &measurer, width, &cShortened);
    } else {
        cResult = numlet_shorten(&n.options, name.c_str(), &measurer, width, cOut.data(), size,
                                 &cShortened);
    }
    NUMLET_FUZZ_CHECK(GetMultibyteCodePage() == selected);
    if (!KnownPage(callPage)) {
        NUMLET_FUZZ_CHECK(cResult == nullptr);
        if (inPlace) {
            NUMLET_FUZZ_CHECK(std::memcmp(cOut.data(), name.c_str(), name.size() + 1) == 0);
        } else {
            NUMLET_FUZZ_CHECK(cOut.TextLength() == 0);
        }
        return;
    }
    NUMLET_FUZZ_CHECK(cResult == cOut.data());

    SetMultibyteCodePage(TextPage(callPage, selected));
    NameHost host(n.options);
    CppMeasurer cppTable;
    cppTable.m = Measured{answers, 0};
    FixedPitchMeasurer cppFixed(pitch);
    ITextMeasurer* reference = fixedPitch ? static_cast<ITextMeasurer*>(&cppFixed) : &cppTable;
    ExactBuffer cppOut(inPlace ? name.size() + 1 : size + 1);
    bool cppShortened = false;
    if (inPlace) {
        std::memcpy(cppOut.data(), name.c_str(), name.size() + 1);
        BuildShortenedObjectName(&host, cppOut.data(), reference, width, &cppShortened);
    } else {
        BuildShortenedObjectName(&host, name.c_str(), reference, width, cppOut.data(), size,
                                 &cppShortened);
    }
    NUMLET_FUZZ_CHECK(std::memcmp(cOut.data(), cppOut.data(), cOut.size()) == 0);
    NUMLET_FUZZ_CHECK(cShortened == (cppShortened ? 1 : 0));
    if (!fixedPitch) NUMLET_FUZZ_CHECK(cState.calls == cppTable.m.calls);
}

// extend: switches byte (bit 0 owner first, 1 prefer alternative, 2 by
// levels), a null mask for the eight pieces, flags (Input::Int), the budget
// (two bytes % 2100), then the pieces: length byte, its bytes.
struct ObjectHost final : IShortenNameObject, IShortenNameStyle {
    explicit ObjectHost(const numlet_object& o) : o_(o) {}
    IShortenNameStyle* GetNameStyle() override { return this; }
    const char* GetName() override { return o_.name; }
    const char* GetLevel2Name() override { return o_.level2_name; }
    const char* GetParentName() override { return o_.parent_name; }
    const char* GetLevel1Name() override { return o_.level1_name; }
    const char* GetLevel3Name() override { return o_.level3_name; }
    const char* GetAlternativeName() override { return o_.alternative_name; }
    const char* GetOwnerName() override { return o_.owner_name; }
    const char* GetSuffix(int, int) override { return o_.suffix; }
    bool HasLevels() override { return o_.has_levels != 0; }
    bool IsOwnerFirst() override { return o_.owner_first != 0; }
    bool PreferAlternativeName() override { return o_.prefer_alternative != 0; }
    numlet_object o_;
};

void Extend(Input& in, int callPage, int selected)
{
    numlet_object object{};
    const std::uint8_t s = in.Byte();
    object.owner_first = s & 1;
    object.prefer_alternative = (s >> 1) & 1;
    object.has_levels = (s >> 2) & 1;
    object.code_page = callPage;
    const std::uint8_t nulls = in.Byte();
    const int flags = in.Int();
    const unsigned size = static_cast<unsigned>(in.Unsigned(2) % 2100);
    std::string pieces[8];
    const char** fields[8] = {&object.name, &object.level1_name, &object.level2_name,
                              &object.level3_name, &object.parent_name, &object.alternative_name,
                              &object.owner_name, &object.suffix};
    for (int i = 0; i < 8; ++i) {
        pieces[i] = in.Rest(in.Byte());
        pieces[i].resize(std::strlen(pieces[i].c_str()));
        *fields[i] = ((nulls >> i) & 1) ? nullptr : pieces[i].c_str();
    }
    ExactBuffer c(size + 1);
    const char* result = numlet_extend(&object, flags, c.data(), size);
    NUMLET_FUZZ_CHECK(GetMultibyteCodePage() == selected);
    if (!KnownPage(callPage)) {
        NUMLET_FUZZ_CHECK(result == nullptr && c.TextLength() == 0);
        return;
    }
    NUMLET_FUZZ_CHECK(result == c.data());
    SetMultibyteCodePage(TextPage(callPage, selected));
    ObjectHost host(object);
    ExactBuffer cpp(size + 1);
    BuildExtendedObjectName(&host, flags, cpp.data(), size, 0, 0);
    NUMLET_FUZZ_CHECK(std::memcmp(c.data(), cpp.data(), size + 1) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const std::uint8_t function = in.Byte() % 5;
    const int callPage = kCallPages[in.Byte() % 9];
    const int selected = kSelectedPages[in.Byte() % 6];
    SetMultibyteCodePage(selected);
    switch (function) {
    case 0: FormatMany(in); break;
    case 1: Split(in, callPage, selected); break;
    case 2: Shorten(in, callPage, selected, false); break;
    case 3: Shorten(in, callPage, selected, true); break;
    default: Extend(in, callPage, selected); break;
    }
    SetMultibyteCodePage(0);
    return 0;
}
