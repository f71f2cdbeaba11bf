#include "names/Shortening.h"

#include "common/ClampToInt.h"
#include "names/BoundedText.h"
#include "names/PageEntries.h"
#include "names/ShorteningEstimate.h"
#include "names/Split.h"
#include "platform/CodePageSelection.h"
#include "platform/TextMeasure.h"
#include "text/Multibyte.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <typeinfo>

#if !defined(_WIN32)
#include <cxxabi.h>
#endif

namespace numlet::names {
namespace {

const char kEllipsis[] = "...";
constexpr std::size_t kEllipsisLength = 3;

// Whether the text's last character is a single-byte ".".
bool EndsWithDotCharacter(const CodePage& page, const char* text, std::size_t length)
{
    if (length == 0 || text[length - 1] != '.') return false;
    // A "." is its own character but as a double-byte page's trail byte.
    if (!page.anyLead || page.utf8) return true;
    const char* last = text;
    for (const char* p = text, *next; (next = page.Next(p)) != p; p = next) last = p;
    return last == text + length - 1;
}

// The bytes of "..." (compared as the page reads the text: a lead byte
// that ends it reads as its end, which is no "." either).
bool BeginsWithEllipsis(const char* text)
{
    return std::strncmp(text, kEllipsis, kEllipsisLength) == 0;
}

bool EndsWithEllipsis(const char* text, std::size_t length)
{
    return length >= kEllipsisLength &&
           std::memcmp(text + length - kEllipsisLength, kEllipsis, kEllipsisLength) == 0;
}

// Whether the page's texts are cut as byte runs: every page but the
// double-byte ones, whose trail bytes may equal ASCII characters.
bool ByteRuns(const CodePage& page)
{
    return !page.anyLead || page.utf8;
}

// Byte-run pages: appends the `sourceLength` bytes of `source` (a text of
// that length) to the `used` bytes of the text in `destination`, under
// `budget` for the whole (at least `used`), as BoundedAppend does. Returns
// the resulting text's length.
std::size_t AppendRun(const CodePage& page, char* destination, std::size_t used,
                      const char* source, std::size_t sourceLength, unsigned budget)
{
    if (sourceLength <= budget - used) {
        std::memcpy(destination + used, source, sourceLength);
        destination[used + sourceLength] = '\0';
        return used + sourceLength;
    }
    destination[used] = '\0';
    BoundedAppend(page, source, destination, budget);
    return used + std::strlen(destination + used);
}

// The advances of a text from one of the library's own measurers (none on
// Windows, where the device context measures).
int MeasureAdvances(detail::CharacterAdvances* measurer, const char* text, std::size_t byteCount,
                    detail::CharacterAdvance* advances, long long* sum)
{
#if !defined(_WIN32)
    return measurer->MeasureAdvances(text, static_cast<int>(byteCount), advances, sum);
#else
    (void)measurer;
    (void)text;
    (void)byteCount;
    (void)advances;
    *sum = 0;
    return -1;
#endif
}

#if !defined(_WIN32)
// Whether the measurer's class carries run-time type information. A host
// may build its measurer without it (-fno-rtti): its vtable then holds a
// null type_info pointer, which dynamic_cast would follow. In the Itanium
// C++ ABI, which every non-Windows target here uses, that pointer is the
// word before the vtable's first slot.
bool HasTypeInfo(const ITextMeasurer* measurer)
{
    const void* const* vtable;
    std::memcpy(&vtable, static_cast<const void*>(measurer), sizeof vtable);
    return vtable[-1] != nullptr;
}

// The measurer as one of the library's additive measurers, or null. Those
// derive singly and directly from CharacterAdvances, which their type_info
// names as its one base: that is read without the general search of
// dynamic_cast, which any other class still takes. Only for a class with
// type information. libc++ (WebAssembly) keeps that type_info class out of
// its <cxxabi.h>: there dynamic_cast decides alone.
detail::CharacterAdvances* AsCharacterAdvances(ITextMeasurer& measurer)
{
#if defined(__GLIBCXX__)
    const std::type_info& type = typeid(measurer);
    if (typeid(type) == typeid(abi::__si_class_type_info) &&
        *static_cast<const abi::__si_class_type_info&>(type).__base_type ==
            typeid(detail::CharacterAdvances)) {
        return static_cast<detail::CharacterAdvances*>(&measurer);
    }
#endif
    return dynamic_cast<detail::CharacterAdvances*>(&measurer);
}
#endif

} // namespace

int MeasureWidth(const CodePage& page, HDC hdc, const char* text, std::size_t byteCount)
{
    platform::SIZE extent{};
    const int count = static_cast<int>(std::min<std::size_t>(byteCount, INT_MAX));
    if (!platform::MeasureTextExtent(hdc, page, text, count, &extent)) return 0;
    return ClampToInt(extent.cx);
}

Widths::Widths(const CodePage& page, HDC hdc) : page_(page), hdc_(hdc)
{
#if !defined(_WIN32)
    if (hdc != nullptr && HasTypeInfo(hdc)) advances_ = AsCharacterAdvances(*hdc);
#endif
}

int Widths::Of(const char* text, std::size_t byteCount)
{
    if (byteCount == lastLength_ && std::memcmp(text, last_, byteCount) == 0) return lastWidth_;
    const int width = MeasureWidth(page_, hdc_, text, byteCount);
    lastLength_ = kNoText;
    if (byteCount <= sizeof last_) {
        std::memcpy(last_, text, byteCount);
        lastLength_ = byteCount;
        lastWidth_ = width;
    }
    return width;
}

int Widths::Name(const char* name, std::size_t byteCount)
{
    if (advances_ != nullptr && byteCount <= kWorkBudget) {
        long long sum = 0;
        nameCount_ = MeasureAdvances(advances_, name, byteCount, nameAdvances_, &sum);
        if (nameCount_ >= 0) {
            name_ = name;
            nameLength_ = byteCount;
            return ClampToInt(sum);
        }
    }
    return Of(name, byteCount);
}

int Widths::Advances(const char* text, std::size_t byteCount, Advance* room, const Advance** first,
                     int* base)
{
    *first = room;
    *base = 0;
    if (advances_ == nullptr || byteCount > kWorkBudget) return -1;
    // The name's characters serve a piece of it that begins and ends at
    // their edges: the measurer reads the same characters there.
    const std::size_t at = middleAt_;
    if (nameCount_ >= 0 && at <= nameLength_ && byteCount <= nameLength_ - at &&
        std::memcmp(text, name_ + at, byteCount) == 0) {
        // The prefix and the suffix are short: their edges are looked for
        // from the name's start and from its end.
        const std::size_t end = at + byteCount;
        if (static_cast<std::size_t>(nameCount_) == nameLength_) {
            // Every character of one byte: the K-th starts at byte K.
            *first = nameAdvances_ + at;
            *base = static_cast<int>(at);
            return static_cast<int>(byteCount);
        }
        int from = 0;
        while (from < nameCount_ && static_cast<std::size_t>(nameAdvances_[from].offset) < at) ++from;
        if (from < nameCount_ ? static_cast<std::size_t>(nameAdvances_[from].offset) != at
                              : at != nameLength_) {
            from = -1;
        }
        int to = nameCount_;
        while (to > 0 && static_cast<std::size_t>(nameAdvances_[to - 1].offset) >= end) --to;
        if (to < nameCount_ ? static_cast<std::size_t>(nameAdvances_[to].offset) != end
                            : end != nameLength_) {
            to = -1;
        }
        if (from >= 0 && to >= 0) {
            *first = nameAdvances_ + from;
            *base = static_cast<int>(at);
            return to - from;
        }
    }
    long long sum = 0;
    return MeasureAdvances(advances_, text, byteCount, room, &sum);
}

long long Widths::SumOf(const char* text, std::size_t byteCount)
{
    Advance advances[4];
    long long sum = 0;
    MeasureAdvances(advances_, text, std::min<std::size_t>(byteCount, 4), advances, &sum);
    return sum;
}

namespace {

// Length of the UTF-8 character at `p` in a NUL-terminated text.
std::size_t Utf8Length(const char* p)
{
    const unsigned char byte = static_cast<unsigned char>(p[0]);
    if (byte < 0x80) return 1;
    if (byte >= 0xC2 && byte <= 0xDF && (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) return 2;
    return text::Utf8SequenceLength(p);
}

// Start of the UTF-8 character that ends at `at`, a character edge after
// the start of `text`. A lead byte is never a continuation byte, so the
// well-formed sequence that ends there, if any, begins at the nearest byte
// back that is no continuation byte; otherwise the character is the byte
// before `at`.
std::size_t Utf8Before(const char* text, std::size_t at)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text);
    auto continues = [](unsigned char byte) { return (byte & 0xC0) == 0x80; };
    if (!continues(b[at - 1]) || at < 2) return at - 1;
    if (!continues(b[at - 2])) return b[at - 2] >= 0xC2 && b[at - 2] <= 0xDF ? at - 2 : at - 1;
    for (std::size_t back = 3; back <= 4 && back <= at; ++back) {
        if (!continues(b[at - back])) {
            return text::Utf8SequenceLength(text + at - back, back) == back ? at - back : at - 1;
        }
    }
    return at - 1;
}

} // namespace

void CutCharactersAtEnd(const CodePage& page, char* middle, std::size_t middleLength,
                        int estimate, int excess, Widths& widths)
{
    if (static_cast<long long>(middleLength) <= estimate) {
        BoundedCopy(page, kEllipsis, middle, kWorkBudget);
        return;
    }
    // Candidates keep fewer and fewer characters until the tail is wide
    // enough, the first one the middle's byte length less the estimate.
    // Keeping more characters than the middle has leaves the empty tail.
    const std::size_t firstKeep = middleLength - static_cast<std::size_t>(std::max(estimate, 0));
    // Start of each character, so that the tail after the first K
    // characters is found without walking the middle again: double-byte
    // pages. In the single-byte page the K-th character starts at byte K;
    // in UTF-8 the tails step back from the first one character at a time.
    std::uint16_t starts[kWorkAreaSize];
    std::size_t characters = middleLength;
    std::size_t keep = firstKeep;
    std::size_t offset = firstKeep;
    if (page.utf8) {
        // The first tail: the middle has firstKeep characters or more when
        // its bytes past each character's first add up to the estimate.
        const std::size_t estimated = middleLength - firstKeep;
        std::size_t extra = 0;
        std::size_t i = 0;
        while (i < middleLength && extra < estimated) {
            const std::size_t length = Utf8Length(middle + i);
            extra += length - 1;
            i += length;
        }
        offset = middleLength;
        if (extra < estimated) {
            // Fewer: the tail starts at the firstKeep-th character.
            offset = 0;
            for (std::size_t k = 0; k < firstKeep; ++k) offset += Utf8Length(middle + offset);
        }
    } else if (page.anyLead) {
        characters = 0;
        const char* p = middle;
        for (const char* next; (next = page.Next(p)) != p; p = next) {
            starts[characters++] = static_cast<std::uint16_t>(p - middle);
        }
        starts[characters] = static_cast<std::uint16_t>(p - middle);
        keep = std::min(firstKeep, characters);
        offset = starts[keep];
    }

    // The measurer's characters, when its widths are sums of their
    // advances: the tails' widths are summed from the end, as the tails
    // grow. A tail that does not begin at one of them (the measurer reads
    // another code page) is measured.
    Widths::Advance room[kWorkAreaSize];
    const Widths::Advance* advances = nullptr;
    int base = 0;
    const int count = widths.Advances(middle, middleLength, room, &advances, &base);
    const std::size_t end = middleLength + static_cast<std::size_t>(base);
    int next = count;
    long long sum = 0;

    for (;;) {
        int tailWidth = 0;
        const std::size_t at = offset + static_cast<std::size_t>(base);
        if (count >= 0) {
            while (next > 0 && static_cast<std::size_t>(advances[next - 1].offset) >= at) {
                sum += advances[--next].advance;
            }
        }
        if (count >= 0 && (next == count ? at == end
                                         : static_cast<std::size_t>(advances[next].offset) == at)) {
            tailWidth = ClampToInt(sum);
        } else {
            tailWidth = widths.Of(middle + offset, middleLength - offset);
        }
        // Only the first tail begins at byte 0 when none is kept.
        if (tailWidth >= excess || offset == 0) break;
        if (page.utf8) {
            offset = Utf8Before(middle, offset);
        } else if (page.anyLead) {
            offset = starts[--keep];
        } else {
            --offset;
        }
    }
    if (ByteRuns(page)) {
        AppendRun(page, middle, offset, kEllipsis, kEllipsisLength, kWorkBudget);
        return;
    }
    middle[offset] = '\0';
    BoundedAppend(page, kEllipsis, middle, kWorkBudget);
}

void CutCharactersAtStart(const CodePage& page, char* middle, std::size_t middleLength,
                          int estimate, int excess, Widths& widths)
{
    if (static_cast<long long>(middleLength) <= estimate) {
        BoundedCopy(page, kEllipsis, middle, kWorkBudget);
        return;
    }
    // As at the end, the heads' widths are summed from the start when the
    // measurer gives advances; a head that ends inside a character adds
    // the advances of that character's bytes as the head holds them.
    Widths::Advance room[kWorkAreaSize];
    const Widths::Advance* advances = nullptr;
    int base = 0;
    const int count = widths.Advances(middle, middleLength, room, &advances, &base);
    auto at = [&](int i) { return static_cast<std::size_t>(advances[i].offset - base); };
    int next = 0;
    long long sum = 0;
    auto widthOf = [&](std::size_t cut) {
        if (count < 0) return widths.Of(middle, cut);
        auto end = [&](int i) { return i + 1 < count ? at(i + 1) : middleLength; };
        for (; next < count && end(next) <= cut; ++next) sum += advances[next].advance;
        if (next == count || at(next) == cut) return ClampToInt(sum);
        const std::size_t offset = at(next);
        return ClampToInt(sum + widths.SumOf(middle + offset, cut - offset));
    };

    std::size_t cut = static_cast<std::size_t>(std::max(estimate, 0));
    int headWidth = widthOf(cut);
    while (headWidth < excess && cut < middleLength) {
        ++cut;
        headWidth = widthOf(cut);
    }
    WorkArea kept;
    BoundedCopy(page, page.NextN(middle, cut), kept, kWorkBudget);
    BoundedCopy(page, kEllipsis, middle, kWorkBudget);
    BoundedAppend(page, kept, middle, kWorkBudget);
}

void CutSegmentsAtEnd(const CodePage& page, IShortenNameOptions* options, char* middle,
                      int excess, Widths& widths)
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
        const int removedWidth = widths.Of(removed, std::strlen(removed));
        if (removedWidth >= excess) break;
        excess = ClampToInt(static_cast<long long>(excess) - removedWidth);
    }
    BoundedAppend(page, kEllipsis, middle, kWorkBudget);
}

void CutSegmentsAtStart(const CodePage& page, IShortenNameOptions* options, char* middle,
                        int excess, Widths& widths)
{
    WorkArea removed;
    for (;;) {
        SplitPrefix(page, removed, middle, options->GetPrefixSeparators(), 1);
        if (removed[0] == '\0') break;
        const int removedWidth = widths.Of(removed, std::strlen(removed));
        if (removedWidth >= excess) break;
        excess = ClampToInt(static_cast<long long>(excess) - removedWidth);
    }
    BoundedCopy(page, kEllipsis, removed, kWorkBudget);
    BoundedAppend(page, middle, removed, kWorkBudget);
    BoundedCopy(page, removed, middle, kWorkBudget);
}

void FitNameToWidth(const CodePage& page, IShortenNameOptions* options, const char* name,
                    std::size_t nameLength, Widths& widths, int width, int nameWidth, char* out,
                    unsigned size, bool* shortened)
{
    platform::TEXTMETRICA metrics{};
    const int average = platform::GetTextMetricsA(widths.Handle(), &metrics)
                            ? ClampToInt(metrics.tmAveCharWidth)
                            : 0;
    const int ellipsisWidth = widths.GivesAdvances()
                                  ? ClampToInt(widths.SumOf(kEllipsis, kEllipsisLength))
                                  : widths.Of(kEllipsis, kEllipsisLength);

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
    const bool runs = ByteRuns(page);
    std::size_t length = nameLength;
    if (runs && nameLength <= kWorkBudget) {
        std::memcpy(middle, name, nameLength + 1);
    } else {
        BoundedCopy(page, name, middle, kWorkBudget);
        length = std::strlen(middle);
    }
    const std::size_t middleLength = SplitParts(page, *options, prefix, middle, length, suffix);
    const std::size_t prefixLength = std::strlen(prefix);
    widths.MiddleAt(prefixLength);

    if (middleLength > 0) {
        if (shortened != nullptr) *shortened = true;
        if (options->AlwaysHideMiddle()) {
            BoundedCopy(page, kEllipsis, middle, kWorkBudget);
        } else if (options->GetEllipsisAtStart() == 0) {
            if (options->ShortenBySegments()) {
                CutSegmentsAtEnd(page, options, middle, excess, widths);
            } else {
                CutCharactersAtEnd(page, middle, middleLength, estimate, excess, widths);
            }
        } else {
            if (options->ShortenBySegments()) {
                CutSegmentsAtStart(page, options, middle, excess, widths);
            } else {
                CutCharactersAtStart(page, middle, middleLength, estimate, excess, widths);
            }
        }
    }

    // Prefix, middle and suffix; a "." next to the ellipsis merges into it.
    if (runs) {
        const std::size_t cutLength = std::strlen(middle);
        std::size_t used = AppendRun(page, out, 0, prefix, prefixLength, size);
        if (prefixLength > size) return;
        if (prefixLength >= 1 && EndsWithDotCharacter(page, prefix, prefixLength) &&
            BeginsWithEllipsis(middle)) {
            used = prefixLength - 1;
        }
        used = AppendRun(page, out, used, middle, cutLength, size);
        const bool dropDot = EndsWithEllipsis(middle, cutLength) && suffix[0] == '.';
        const std::size_t suffixLength = std::strlen(suffix);
        AppendRun(page, out, used, suffix + (dropDot ? 1 : 0), suffixLength - (dropDot ? 1 : 0),
                  size);
        return;
    }
    if (BoundedCopy(page, prefix, out, size) == nullptr) return;
    // A prefix longer than the size is all there is: no later piece may
    // fill bytes that a multibyte character of it left over.
    if (prefixLength > size) return;
    if (prefixLength >= 1 && prefixLength <= size &&
        EndsWithDotCharacter(page, prefix, prefixLength) && BeginsWithEllipsis(middle)) {
        out[prefixLength - 1] = '\0';
    }
    BoundedAppend(page, middle, out, size);
    const bool dropDot = EndsWithEllipsis(middle, std::strlen(middle)) && suffix[0] == '.';
    BoundedAppend(page, dropDot ? suffix + 1 : suffix, out, size);
}

const char* ShortenName(const CodePage& page, IShortenNameOptions* options, const char* name,
                        HDC hdc, int width, char* out, unsigned size, bool* shortened)
{
    if (shortened != nullptr) *shortened = false;
    if (out == nullptr) return nullptr;
    if (name == nullptr) name = "";
    if (!options->IsShorteningEnabled()) return BoundedCopy(page, name, out, size);

    Widths widths(page, hdc);
    const std::size_t length = std::strlen(name);
    const int nameWidth = widths.Name(name, length);
    if (options->AlwaysHideMiddle() || nameWidth > width) {
        FitNameToWidth(page, options, name, length, widths, width, nameWidth, out, size,
                       shortened);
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
    Widths widths(page, hdc);
    const int nameWidth = widths.Name(name, length);
    if (options->AlwaysHideMiddle() || nameWidth > width) {
        const unsigned budget = static_cast<unsigned>(std::min<std::size_t>(length, UINT_MAX));
        std::unique_ptr<char[]> fitted(new char[length + 4]);
        bool wasShortened = false;
        FitNameToWidth(page, options, name, length, widths, width, nameWidth, fitted.get(),
                       budget, &wasShortened);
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
