#include "names/Shortening.h"

#include "names/BoundedText.h"
#include "names/PageEntries.h"
#include "names/Split.h"
#include "platform/CodePageSelection.h"
#include "platform/TextMeasure.h"
#include "text/Multibyte.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

namespace numlet::names {
namespace {

const char kEllipsis[] = "...";
constexpr std::size_t kEllipsisLength = 3;

int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The smallest integer not below excess / average; 0 for an average of 0.
int EstimateCharacters(int excess, int average)
{
    if (average == 0) return 0;
    const long long e = excess;
    const long long a = average;
    long long quotient = e / a;
    if (e % a != 0 && (e < 0) == (a < 0)) ++quotient;
    return ClampToInt(quotient);
}

// Whether the text's last character is a single-byte ".".
bool EndsWithDotCharacter(const CodePage& page, const char* text, std::size_t length)
{
    if (length == 0 || text[length - 1] != '.') return false;
    const char* last = text;
    for (const char* p = text, *next; (next = page.Next(p)) != p; p = next) last = p;
    return last == text + length - 1;
}

bool BeginsWithEllipsis(const CodePage& page, const char* text)
{
    return page.Compare(text, kEllipsis, kEllipsisLength) == 0;
}

bool EndsWithEllipsis(const CodePage& page, const char* text, std::size_t length)
{
    return length >= kEllipsisLength &&
           page.Compare(text + length - kEllipsisLength, kEllipsis, kEllipsisLength) == 0;
}

} // namespace

int MeasureWidth(const CodePage& page, HDC hdc, const char* text, std::size_t byteCount)
{
    platform::SIZE extent{};
    const int count = static_cast<int>(std::min<std::size_t>(byteCount, INT_MAX));
    if (!platform::MeasureTextExtent(hdc, page, text, count, &extent)) return 0;
    return ClampToInt(extent.cx);
}

void CutCharactersAtEnd(const CodePage& page, char* middle, std::size_t middleLength,
                        int estimate, int excess, HDC hdc)
{
    if (static_cast<long long>(middleLength) <= estimate) {
        BoundedCopy(page, kEllipsis, middle, kWorkBudget);
        return;
    }
    // Start of each character, so that the tail after the first K
    // characters is found without walking the middle again.
    std::uint16_t starts[kWorkAreaSize];
    std::size_t characters = 0;
    const char* p = middle;
    for (const char* next; (next = page.Next(p)) != p; p = next) {
        starts[characters++] = static_cast<std::uint16_t>(p - middle);
    }
    starts[characters] = static_cast<std::uint16_t>(p - middle);
    auto tailAfter = [&](std::size_t keep) { return middle + starts[std::min(keep, characters)]; };

    std::size_t keep = middleLength - static_cast<std::size_t>(std::max(estimate, 0));
    char* tail = tailAfter(keep);
    int tailWidth = MeasureWidth(page, hdc, tail, std::strlen(tail));
    while (tailWidth < excess && keep > 0) {
        --keep;
        tail = tailAfter(keep);
        tailWidth = MeasureWidth(page, hdc, tail, std::strlen(tail));
    }
    *tail = '\0';
    BoundedAppend(page, kEllipsis, middle, kWorkBudget);
}

void CutCharactersAtStart(const CodePage& page, char* middle, std::size_t middleLength,
                          int estimate, int excess, HDC hdc)
{
    if (static_cast<long long>(middleLength) <= estimate) {
        BoundedCopy(page, kEllipsis, middle, kWorkBudget);
        return;
    }
    std::size_t cut = static_cast<std::size_t>(std::max(estimate, 0));
    int headWidth = MeasureWidth(page, hdc, middle, cut);
    while (headWidth < excess && cut < middleLength) {
        ++cut;
        headWidth = MeasureWidth(page, hdc, middle, cut);
    }
    WorkArea kept;
    BoundedCopy(page, page.NextN(middle, cut), kept, kWorkBudget);
    BoundedCopy(page, kEllipsis, middle, kWorkBudget);
    BoundedAppend(page, kept, middle, kWorkBudget);
}

void CutSegmentsAtEnd(const CodePage& page, IShortenNameOptions* options, char* middle,
                      int excess, HDC hdc)
{
    WorkArea removed;
    for (;;) {
        char* separator = FindSeparator(page, middle, options->GetSuffixSeparators(), 1, true);
        if (separator != nullptr) {
            BoundedCopy(page, separator, removed, kWorkBudget);
            *separator = '\0';
        } else {
            BoundedCopy(page, middle, removed, kWorkBudget);
            middle[0] = '\0';
        }
        if (removed[0] == '\0') break;
        const int removedWidth = MeasureWidth(page, hdc, removed, std::strlen(removed));
        if (removedWidth >= excess) break;
        excess = ClampToInt(static_cast<long long>(excess) - removedWidth);
    }
    BoundedAppend(page, kEllipsis, middle, kWorkBudget);
}

void CutSegmentsAtStart(const CodePage& page, IShortenNameOptions* options, char* middle,
                        int excess, HDC hdc)
{
    WorkArea removed;
    for (;;) {
        SplitPrefix(page, removed, middle, options->GetPrefixSeparators(), 1);
        if (removed[0] == '\0') break;
        const int removedWidth = MeasureWidth(page, hdc, removed, std::strlen(removed));
        if (removedWidth >= excess) break;
        excess = ClampToInt(static_cast<long long>(excess) - removedWidth);
    }
    BoundedCopy(page, kEllipsis, removed, kWorkBudget);
    BoundedAppend(page, middle, removed, kWorkBudget);
    BoundedCopy(page, removed, middle, kWorkBudget);
}

void FitNameToWidth(const CodePage& page, IShortenNameOptions* options, const char* name,
                    HDC hdc, int width, int nameWidth, char* out, unsigned size, bool* shortened)
{
    platform::TEXTMETRICA metrics{};
    const int average =
        platform::GetTextMetricsA(hdc, &metrics) ? ClampToInt(metrics.tmAveCharWidth) : 0;
    const int ellipsisWidth = MeasureWidth(page, hdc, kEllipsis, kEllipsisLength);

    const int excess = nameWidth > width
                           ? ClampToInt(static_cast<long long>(nameWidth) - width + ellipsisWidth)
                           : 0;
    const int estimate = EstimateCharacters(excess, average);
    if (estimate <= 0 && !options->AlwaysHideMiddle()) {
        BoundedCopy(page, name, out, size);
        return;
    }

    WorkArea prefix;
    WorkArea middle;
    WorkArea suffix;
    prefix[0] = '\0';
    suffix[0] = '\0';
    BoundedCopy(page, name, middle, kWorkBudget);
    SplitParts(page, *options, prefix, middle, suffix);
    const std::size_t prefixLength = std::strlen(prefix);
    const std::size_t middleLength = std::strlen(middle);

    if (middleLength > 0) {
        if (shortened != nullptr) *shortened = true;
        if (options->AlwaysHideMiddle()) {
            BoundedCopy(page, kEllipsis, middle, kWorkBudget);
        } else if (options->GetEllipsisAtStart() == 0) {
            if (options->ShortenBySegments()) {
                CutSegmentsAtEnd(page, options, middle, excess, hdc);
            } else {
                CutCharactersAtEnd(page, middle, middleLength, estimate, excess, hdc);
            }
        } else {
            if (options->ShortenBySegments()) {
                CutSegmentsAtStart(page, options, middle, excess, hdc);
            } else {
                CutCharactersAtStart(page, middle, middleLength, estimate, excess, hdc);
            }
        }
    }

    // Prefix, middle and suffix; a "." next to the ellipsis merges into it.
    if (BoundedCopy(page, prefix, out, size) == nullptr) return;
    // A prefix longer than the size is all there is: no later piece may
    // fill bytes that a multibyte character of it left over.
    if (prefixLength > size) return;
    if (prefixLength >= 1 && prefixLength <= size &&
        EndsWithDotCharacter(page, prefix, prefixLength) && BeginsWithEllipsis(page, middle)) {
        out[prefixLength - 1] = '\0';
    }
    BoundedAppend(page, middle, out, size);
    const bool dropDot = EndsWithEllipsis(page, middle, std::strlen(middle)) && suffix[0] == '.';
    BoundedAppend(page, dropDot ? suffix + 1 : suffix, out, size);
}

const char* ShortenName(const CodePage& page, IShortenNameOptions* options, const char* name,
                        HDC hdc, int width, char* out, unsigned size, bool* shortened)
{
    if (shortened != nullptr) *shortened = false;
    if (out == nullptr) return nullptr;
    if (name == nullptr) name = "";
    if (!options->IsShorteningEnabled()) return BoundedCopy(page, name, out, size);

    const int nameWidth = MeasureWidth(page, hdc, name, std::strlen(name));
    if (options->AlwaysHideMiddle() || nameWidth > width) {
        FitNameToWidth(page, options, name, hdc, width, nameWidth, out, size, shortened);
    } else {
        BoundedCopy(page, name, out, size);
    }
    return out;
}

const char* ShortenNameInPlace(const CodePage& page, IShortenNameOptions* options, char* name,
                               HDC hdc, int width, bool* shortened)
{
    if (shortened != nullptr) *shortened = false;
    if (name == nullptr) return nullptr;
    if (!options->IsShorteningEnabled()) return name;

    const std::size_t length = std::strlen(name);
    const int nameWidth = MeasureWidth(page, hdc, name, length);
    if (options->AlwaysHideMiddle() || nameWidth > width) {
        const unsigned budget = static_cast<unsigned>(std::min<std::size_t>(length, UINT_MAX));
        std::unique_ptr<char[]> fitted(new char[length + 4]);
        bool wasShortened = false;
        FitNameToWidth(page, options, name, hdc, width, nameWidth, fitted.get(), budget,
                       &wasShortened);
        BoundedCopy(page, fitted.get(), name, budget);
        if (shortened != nullptr) *shortened = wasShortened;
    }
    return name;
}

} // namespace numlet::names

// One page for every step: the one selected when the call starts.
const char* BuildShortenedObjectName(IShortenNameOptions* options, const char* name, HDC hdc,
                                     int width, char* out, unsigned size, bool* shortened)
{
    return numlet::names::ShortenName(numlet::platform::SelectedCodePage(), options, name, hdc,
                                      width, out, size, shortened);
}

const char* BuildShortenedObjectName(IShortenNameOptions* options, char* name, HDC hdc,
                                     int width, bool* shortened)
{
    return numlet::names::ShortenNameInPlace(numlet::platform::SelectedCodePage(), options, name,
                                             hdc, width, shortened);
}
