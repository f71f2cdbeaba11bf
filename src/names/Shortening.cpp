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

// The per-call steps, each called from one or two places, are taken into
// their callers. The in-place shortening, which allocates, is built for
// size, as is the cut at the start under GCC (which holds the library's
// size).
#if defined(__GNUC__)
#define NUMLET_CALL_STEP __attribute__((always_inline)) inline
#define NUMLET_FOR_SIZE __attribute__((cold))
#else
#define NUMLET_CALL_STEP inline
#define NUMLET_FOR_SIZE
#endif
#if defined(__GNUC__) && !defined(__clang__)
#define NUMLET_SMALL_CODE __attribute__((optimize("Os")))
#else
#define NUMLET_SMALL_CODE
#endif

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
// that length that need not end in a terminator) to the `used` bytes of the
// text in `destination`, under `budget` for the whole (at least `used`), as
// BoundedAppend does. Returns the resulting text's length.
std::size_t AppendRun(const CodePage& page, char* destination, std::size_t used,
                      const char* source, std::size_t sourceLength, unsigned budget)
{
    const std::size_t length = FittingRunLength(page, source, sourceLength, budget - used);
    std::memcpy(destination + used, source, length);
    destination[used + length] = '\0';
    return used + length;
}

// The advances of a text from one of the library's own measurers (none on
// Windows, where the device context measures).
int MeasureAdvances(detail::CharacterAdvances* measurer, const char* text, std::size_t byteCount,
                    detail::CharacterAdvance* advances, long long* sum, int* codePage)
{
#if !defined(_WIN32)
    return measurer->MeasureAdvances(text, static_cast<int>(byteCount), advances, sum, codePage);
#else
    (void)measurer;
    (void)text;
    (void)byteCount;
    (void)advances;
    *sum = 0;
    *codePage = -1;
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
// derive singly and directly from CharacterAdvances, whose type_info
// exists once, in this library: their type_info names its address as
// their one base, which is read without the general search of
// dynamic_cast; any other class still takes it. Only for a class with
// type information. libc++ (WebAssembly) keeps that type_info class out
// of its <cxxabi.h>: there dynamic_cast decides alone.
NUMLET_CALL_STEP detail::CharacterAdvances* AsCharacterAdvances(ITextMeasurer& measurer)
{
#if defined(__GLIBCXX__)
    const std::type_info& type = typeid(measurer);
    if (typeid(type) == typeid(abi::__si_class_type_info) &&
        static_cast<const abi::__si_class_type_info&>(type).__base_type ==
            &typeid(detail::CharacterAdvances)) {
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

NUMLET_CALL_STEP Widths::Widths(const CodePage& page, HDC hdc) : page_(page), hdc_(hdc)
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

NUMLET_CALL_STEP int Widths::Name(const char* name, std::size_t byteCount)
{
    if (advances_ != nullptr && byteCount <= kWorkBudget) {
        long long sum = 0;
        nameCount_ = MeasureAdvances(advances_, name, byteCount, NameAdvances(), &sum, &namePage_);
        if (nameCount_ >= 0) {
            name_ = name;
            nameLength_ = byteCount;
            static_assert(kWorkBudget < kWorkAreaSize, "room past the last character");
            nameEntries_[0].offset = -1;
            NameAdvances()[nameCount_].offset = static_cast<int>(byteCount);
            return ClampToInt(sum);
        }
    }
    return Of(name, byteCount);
}

NUMLET_CALL_STEP int Widths::Advances(const char* text, std::size_t byteCount, Advance* room,
                                      const Advance** first, int* base, bool* pageCharacters)
{
    *first = room;
    *base = 0;
    *pageCharacters = false;
    if (advances_ == nullptr || byteCount > kWorkBudget) return -1;
    // The name's characters serve a piece of it that begins and ends at
    // their edges: the measurer reads the same characters there.
    const std::size_t at = middleAt_;
    if (nameCount_ >= 0 && at <= nameLength_ && byteCount <= nameLength_ - at &&
        (text == name_ + at || std::memcmp(text, name_ + at, byteCount) == 0)) {
        const std::size_t end = at + byteCount;
        *pageCharacters = namePage_ == page_.number;
        if (static_cast<std::size_t>(nameCount_) == nameLength_) {
            // Every character of one byte: the K-th starts at byte K.
            *first = NameAdvances() + at;
            *base = static_cast<int>(at);
            return static_cast<int>(byteCount);
        }
        // The characters that begin at the piece's edges, if any. The
        // prefix and the suffix are short: the edges are looked for from
        // the name's start and from its end, four characters at a time
        // while all four lie outside.
        const Advance* const all = NameAdvances();
        const Advance* const last = NameAdvances() + nameCount_;
        const int begin = static_cast<int>(at);
        const int stop = static_cast<int>(end);
        const Advance* head = all;
        while (last - head >= 4 && head[3].offset < begin) head += 4;
        while (head->offset < begin) ++head;
        const Advance* after = last;
        while (after - all >= 4 && after[-4].offset >= stop) after -= 4;
        while (after[-1].offset >= stop) --after;
        const bool fromEdge = head->offset == begin;
        const bool toEdge = after->offset == stop;
        const int from = fromEdge ? static_cast<int>(head - all) : -1;
        const int to = toEdge ? static_cast<int>(after - all) : -1;
        if (from >= 0 && to >= 0) {
            *first = NameAdvances() + from;
            *base = static_cast<int>(at);
            return to - from;
        }
    }
    long long sum = 0;
    int codePage = -1;
    const int count = MeasureAdvances(advances_, text, byteCount, room, &sum, &codePage);
    *pageCharacters = codePage == page_.number;
    return count;
}

NUMLET_CALL_STEP int Widths::Ellipsis()
{
    if (nameCount_ < 0) return Of(kEllipsis, kEllipsisLength);
    // A character's advance depends on its bytes alone: a "." of the name,
    // a character of one byte, gives the advance of each of the three.
    const bool bytes = static_cast<std::size_t>(nameCount_) == nameLength_;
    if (bytes || namePage_ == NUMLET_CODE_PAGE_UTF8) {
        // Each byte a character, or UTF-8, where a "." is a character of
        // its own.
        const void* dot = std::memchr(name_, '.', nameLength_);
        if (dot == nullptr) {
            firstDot_ = nameLength_;
        } else {
            firstDot_ = static_cast<std::size_t>(static_cast<const char*>(dot) - name_);
            if (bytes) return ClampToInt(3LL * NameAdvances()[firstDot_].advance);
            const int at = static_cast<int>(firstDot_);
            const Advance* character = NameAdvances();
            const Advance* const last = NameAdvances() + nameCount_;
            while (last - character >= 4 && character[3].offset < at) character += 4;
            while (character->offset < at) ++character;
            return ClampToInt(3LL * character->advance);
        }
    } else {
        for (int i = 0; i < nameCount_; ++i) {
            const int offset = NameAdvances()[i].offset;
            if (name_[offset] != '.') continue;
            const int next = i + 1 < nameCount_ ? NameAdvances()[i + 1].offset
                                                : static_cast<int>(nameLength_);
            if (next == offset + 1) return ClampToInt(3LL * NameAdvances()[i].advance);
        }
    }
    return ClampToInt(SumOf(kEllipsis, kEllipsisLength));
}

long long Widths::SumOf(const char* text, std::size_t byteCount)
{
    Advance advances[4];
    long long sum = 0;
    int codePage = -1;
    MeasureAdvances(advances_, text, std::min<std::size_t>(byteCount, 4), advances, &sum, &codePage);
    return sum;
}

namespace {

// Length of the UTF-8 character at `p` among the `available` bytes left of
// its text (at least 1).
std::size_t Utf8Length(const char* p, std::size_t available)
{
    const unsigned char byte = static_cast<unsigned char>(p[0]);
    if (byte < 0x80) return 1;
    if (byte >= 0xC2 && byte <= 0xDF && available >= 2 &&
        (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80) {
        return 2;
    }
    return text::Utf8SequenceLength(p, available);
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

// The bytes of the first `count` characters of a text of `length` bytes
// that need not end in a terminator (byte-run pages): `_mbsninc`.
std::size_t RunCharacters(const CodePage& page, const char* text, std::size_t length,
                          std::size_t count)
{
    if (!page.utf8) return std::min(count, length);
    std::size_t at = 0;
    for (; count > 0 && at < length; --count) at += Utf8Length(text + at, length - at);
    return at;
}

// The sum of the advances of characters [from, to).
NUMLET_CALL_STEP long long SumAdvances(const Widths::Advance* advances, std::size_t from,
                                       std::size_t to)
{
    long long sum = 0;
    for (; from + 4 <= to; from += 4) {
        sum += static_cast<long long>(advances[from].advance) + advances[from + 1].advance +
               advances[from + 2].advance + advances[from + 3].advance;
    }
    for (; from < to; ++from) sum += advances[from].advance;
    return sum;
}

// The first of the characters [keep, count) once as many as needed before
// them join, one at a time, for their advances' sum (*sum, updated) to
// reach `excess`, or none is left: characters are added from the back
// while the sum is below it. Runs of four that all advance by zero or more
// and leave the sum below join at once.
std::size_t GrowTail(const Widths::Advance* advances, std::size_t keep, long long* sum, int excess)
{
    // A clamped width is below the excess when the sum is (none is below
    // INT_MIN).
    if (excess == INT_MIN) return keep;
    const long long needed = excess;
    long long tail = *sum;
    while (keep >= 4 && tail < needed) {
        const int a = advances[keep - 1].advance;
        const int b = advances[keep - 2].advance;
        const int c = advances[keep - 3].advance;
        const int d = advances[keep - 4].advance;
        const long long four = tail + a + b + c + d;
        if ((a | b | c | d) < 0 || four >= needed) break;
        tail = four;
        keep -= 4;
    }
    while (tail < needed && keep > 0) tail += advances[--keep].advance;
    *sum = tail;
    return keep;
}

// The measurer's characters of a text (Widths::Advances), with room for
// them.
struct Characters {
    Widths::Advance room[kWorkAreaSize];
    const Widths::Advance* advances = nullptr;
    int base = 0;
    bool pageCharacters = false;
    int count;

    NUMLET_CALL_STEP Characters(Widths& widths, const char* text, std::size_t length)
        : count(widths.Advances(text, length, room, &advances, &base, &pageCharacters))
    {
    }
};

void SetEllipsis(char* cut)
{
    std::memcpy(cut, kEllipsis, kEllipsisLength + 1);
}

} // namespace

namespace {

// The character cut at the end: the bytes of the middle that stay before
// "..." (a character edge).
std::size_t KeptAtEnd(const CodePage& page, const char* middle, std::size_t middleLength,
                      int estimate, int excess, Widths& widths)
{
    if (static_cast<long long>(middleLength) <= estimate) return 0;
    // Candidates keep fewer and fewer characters until the tail is wide
    // enough, the first one the middle's byte length less the estimate.
    // Keeping more characters than the middle has leaves the empty tail.
    const std::size_t firstKeep = middleLength - static_cast<std::size_t>(std::max(estimate, 0));

    // The measurer's characters, when its widths are sums of their
    // advances: the tails' widths are summed from the end, as the tails
    // grow. A tail that does not begin at one of them (the measurer reads
    // another code page) is measured.
    const Characters characters(widths, middle, middleLength);
    const Widths::Advance* const advances = characters.advances;
    const int base = characters.base;
    const int count = characters.count;
    if (page.utf8 && characters.pageCharacters && count >= 0) {
        // The page's own characters: the K-th begins at advances[K].
        int keep = static_cast<int>(std::min<std::size_t>(firstKeep, static_cast<std::size_t>(count)));
        long long sum = SumAdvances(advances, static_cast<std::size_t>(keep),
                                    static_cast<std::size_t>(count));
        // Only the first tail begins at byte 0 when none is kept.
        keep = static_cast<int>(GrowTail(advances, static_cast<std::size_t>(keep), &sum, excess));
        return keep == count ? middleLength : static_cast<std::size_t>(advances[keep].offset - base);
    }

    // Start of each character, so that the tail after the first K
    // characters is found without walking the middle again: double-byte
    // pages. In the single-byte page the K-th character starts at byte K;
    // in UTF-8 the tails step back from the first one character at a time.
    std::uint16_t starts[kWorkAreaSize];
    std::size_t keep = firstKeep;
    std::size_t offset = firstKeep;
    if (page.utf8) {
        // The first tail: the middle has firstKeep characters or more when
        // its bytes past each character's first add up to the estimate.
        const std::size_t estimated = middleLength - firstKeep;
        std::size_t extra = 0;
        std::size_t i = 0;
        while (i < middleLength && extra < estimated) {
            const std::size_t length = Utf8Length(middle + i, middleLength - i);
            extra += length - 1;
            i += length;
        }
        offset = middleLength;
        // Fewer: the tail starts at the firstKeep-th character.
        if (extra < estimated) offset = RunCharacters(page, middle, middleLength, firstKeep);
    } else if (page.anyLead) {
        std::size_t characters = 0;
        const char* p = middle;
        for (const char* next; (next = page.Next(p)) != p; p = next) {
            starts[characters++] = static_cast<std::uint16_t>(p - middle);
        }
        starts[characters] = static_cast<std::uint16_t>(p - middle);
        keep = std::min(firstKeep, characters);
        offset = starts[keep];
    }

    // One character longer tail.
    auto stepBack = [&] {
        if (page.utf8) {
            offset = Utf8Before(middle, offset);
        } else if (page.anyLead) {
            offset = starts[--keep];
        } else {
            --offset;
        }
    };

    if (count >= 0 && static_cast<std::size_t>(count) == middleLength) {
        // Every character of one byte, as in the single-byte page: every
        // tail begins at one of them, the K-th at byte K.
        long long sum = SumAdvances(advances, offset, middleLength);
        std::size_t summed = offset;
        for (;;) {
            while (summed > offset) sum += advances[--summed].advance;
            // Only the first tail begins at byte 0 when none is kept.
            if (ClampToInt(sum) >= excess || offset == 0) break;
            stepBack();
        }
    } else {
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
            if (tailWidth >= excess || offset == 0) break;
            stepBack();
        }
    }
    return offset;
}

// Byte-run pages, the middle's first `kept` bytes lying after the prefix:
// writes the prefix and those bytes as one run, "..." and the suffix into
// `out` when the whole fits `size`, and returns whether it did.
bool WriteEndCut(char* out, unsigned size, const char* prefix, std::size_t prefixLength,
                 std::size_t kept, const char* suffix, std::size_t suffixLength)
{
    if (kept > kWorkBudget - kEllipsisLength || prefixLength > size) return false;
    const char* const head = prefix + prefixLength;
    // A "." that ends the prefix merges into an ellipsis that begins the
    // cut, and one that begins the suffix into the ellipsis that ends it.
    bool dotsFirst = prefixLength >= 1 && prefix[prefixLength - 1] == '.';
    for (std::size_t i = 0; dotsFirst && i < kept && i < kEllipsisLength; ++i) {
        dotsFirst = head[i] == '.';
    }
    const bool dotAfter = suffixLength > 0 && suffix[0] == '.';
    const std::size_t lead = prefixLength - (dotsFirst ? 1 : 0);
    const std::size_t trail = suffixLength - (dotAfter ? 1 : 0);
    if (lead + kept + kEllipsisLength + trail > size) return false;
    if (dotsFirst) {
        std::memcpy(out, prefix, lead);
        std::memcpy(out + lead, head, kept);
    } else {
        std::memcpy(out, prefix, lead + kept);
    }
    char* to = out + lead + kept;
    std::memcpy(to, kEllipsis, kEllipsisLength);
    to += kEllipsisLength;
    std::memcpy(to, suffix + (dotAfter ? 1 : 0), trail);
    to[trail] = '\0';
    return true;
}

} // namespace

NUMLET_SMALL_CODE std::size_t CutCharactersAtStart(const CodePage& page, const char* middle,
                                                   std::size_t middleLength, int estimate,
                                                   int excess, Widths& widths, char* cut)
{
    if (static_cast<long long>(middleLength) <= estimate) {
        SetEllipsis(cut);
        return kEllipsisLength;
    }
    // As at the end, the heads' widths are summed from the start when the
    // measurer gives advances; a head that ends inside a character adds
    // the advances of that character's bytes as the head holds them.
    const Characters characters(widths, middle, middleLength);
    const Widths::Advance* const advances = characters.advances;
    const int base = characters.base;
    const int count = characters.count;
    // Where the I-th character begins: at byte I when each is one byte.
    const bool bytes = count >= 0 && static_cast<std::size_t>(count) == middleLength;
    auto at = [&](int i) {
        return bytes ? static_cast<std::size_t>(i) : static_cast<std::size_t>(advances[i].offset - base);
    };
    int next = 0;
    long long sum = 0;
    auto widthOf = [&](std::size_t head) {
        if (count < 0) return widths.Of(middle, head);
        auto end = [&](int i) { return i + 1 < count ? at(i + 1) : middleLength; };
        for (; next < count && end(next) <= head; ++next) sum += advances[next].advance;
        if (next == count || at(next) == head) return ClampToInt(sum);
        const std::size_t offset = at(next);
        return ClampToInt(sum + widths.SumOf(middle + offset, head - offset));
    };

    std::size_t head = static_cast<std::size_t>(std::max(estimate, 0));
    int headWidth = widthOf(head);
    while (headWidth < excess && head < middleLength) {
        ++head;
        headWidth = widthOf(head);
    }
    if (ByteRuns(page)) {
        // "..." and the text after the first `head` characters, under the
        // budget.
        const std::size_t from = RunCharacters(page, middle, middleLength, head);
        const std::size_t kept = FittingRunLength(page, middle + from, middleLength - from,
                                                  kWorkBudget - kEllipsisLength);
        std::memmove(cut + kEllipsisLength, middle + from, kept);
        std::memcpy(cut, kEllipsis, kEllipsisLength);
        cut[kEllipsisLength + kept] = '\0';
        return kEllipsisLength + kept;
    }
    WorkArea kept;
    BoundedCopy(page, page.NextN(middle, head), kept, kWorkBudget);
    BoundedCopy(page, kEllipsis, cut, kWorkBudget);
    return static_cast<std::size_t>(BoundedAppend(page, kept, cut, kWorkBudget) - cut);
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
    const int ellipsisWidth = widths.Ellipsis();

    const int excess = nameWidth > width
                           ? ClampToInt(static_cast<long long>(nameWidth) - width + ellipsisWidth)
                           : 0;
    const int estimate = EstimateCharacters(excess, average);
    if (estimate <= 0 && !options->AlwaysHideMiddle()) {
        BoundedCopy(page, name, out, size);
        return;
    }

    // The pieces: in byte-run pages a name within the work budget is split
    // where it lies; otherwise it is copied into the middle's work area
    // (under the budget) and split there.
    const bool runs = ByteRuns(page);
    // The split asks first where the ellipsis goes; the cut takes the same
    // answer.
    const bool atStart = options->GetEllipsisAtStart() != 0;
    WorkArea prefixArea;
    WorkArea middleArea;
    WorkArea suffixArea;
    const char* prefix = name;
    const char* middle = name;
    const char* suffix = name;
    std::size_t prefixLength = 0;
    std::size_t middleLength = 0;
    std::size_t suffixLength = 0;
    if (runs && nameLength <= kWorkBudget) {
        std::size_t begin = 0;
        std::size_t end = 0;
        SplitOffsets(page, *options, name, nameLength, atStart, widths.FirstDot(), &begin, &end);
        prefixLength = begin;
        middle = name + begin;
        middleLength = end - begin;
        suffix = name + end;
        suffixLength = nameLength - end;
    } else {
        prefixArea[0] = '\0';
        suffixArea[0] = '\0';
        BoundedCopy(page, name, middleArea, kWorkBudget);
        middleLength = SplitParts(page, *options, atStart, prefixArea, middleArea,
                                  std::strlen(middleArea), suffixArea);
        prefix = prefixArea;
        prefixLength = std::strlen(prefixArea);
        middle = middleArea;
        suffix = suffixArea;
        suffixLength = std::strlen(suffixArea);
    }
    widths.MiddleAt(prefixLength);

    // The middle as the cut leaves it.
    WorkArea cut;
    std::size_t cutLength = 0;
    cut[0] = '\0';
    if (middleLength > 0) {
        if (shortened != nullptr) *shortened = true;
        // The segment cuts work on the middle's text in place.
        auto segments = [&] {
            if (middle != cut) std::memcpy(cut, middle, middleLength);
            cut[middleLength] = '\0';
        };
        if (options->AlwaysHideMiddle()) {
            SetEllipsis(cut);
            cutLength = kEllipsisLength;
        } else if (!atStart) {
            if (options->ShortenBySegments()) {
                segments();
                CutSegmentsAtEnd(page, options, cut, excess, widths);
                cutLength = std::strlen(cut);
            } else {
                const std::size_t kept =
                    KeptAtEnd(page, middle, middleLength, estimate, excess, widths);
                if (runs && middle == prefix + prefixLength &&
                    WriteEndCut(out, size, prefix, prefixLength, kept, suffix, suffixLength)) {
                    return;
                }
                std::memmove(cut, middle, kept);
                if (runs) {
                    cutLength = AppendRun(page, cut, kept, kEllipsis, kEllipsisLength, kWorkBudget);
                } else {
                    cut[kept] = '\0';
                    cutLength = static_cast<std::size_t>(
                        BoundedAppend(page, kEllipsis, cut, kWorkBudget) - cut);
                }
            }
        } else {
            if (options->ShortenBySegments()) {
                segments();
                CutSegmentsAtStart(page, options, cut, excess, widths);
                cutLength = std::strlen(cut);
            } else {
                cutLength = CutCharactersAtStart(page, middle, middleLength, estimate, excess,
                                                 widths, cut);
            }
        }
    }

    // Prefix, middle and suffix; a "." next to the ellipsis merges into it.
    if (runs) {
        std::size_t used = AppendRun(page, out, 0, prefix, prefixLength, size);
        if (prefixLength > size) return;
        if (prefixLength >= 1 && prefix[prefixLength - 1] == '.' && BeginsWithEllipsis(cut)) {
            used = prefixLength - 1;
        }
        used = AppendRun(page, out, used, cut, cutLength, size);
        const bool dropDot = EndsWithEllipsis(cut, cutLength) && suffixLength > 0 && suffix[0] == '.';
        AppendRun(page, out, used, suffix + (dropDot ? 1 : 0), suffixLength - (dropDot ? 1 : 0),
                  size);
        return;
    }
    if (BoundedCopy(page, prefix, out, size) == nullptr) return;
    // A prefix longer than the size is all there is: no later piece may
    // fill bytes that a multibyte character of it left over.
    if (prefixLength > size) return;
    if (prefixLength >= 1 && prefixLength <= size &&
        EndsWithDotCharacter(page, prefix, prefixLength) && BeginsWithEllipsis(cut)) {
        out[prefixLength - 1] = '\0';
    }
    BoundedAppend(page, cut, out, size);
    const bool dropDot = EndsWithEllipsis(cut, cutLength) && suffix[0] == '.';
    BoundedAppend(page, dropDot ? suffix + 1 : suffix, out, size);
}

namespace {

// ShortenName's body, which the export takes in as well, sparing the call
// between them.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline const char* Shorten(const CodePage& page, IShortenNameOptions* options, const char* name,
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

} // namespace

const char* ShortenName(const CodePage& page, IShortenNameOptions* options, const char* name,
                        HDC hdc, int width, char* out, unsigned size, bool* shortened)
{
    return Shorten(page, options, name, hdc, width, out, size, shortened);
}

NUMLET_FOR_SIZE const char* ShortenNameInPlace(const CodePage& page,
                                               IShortenNameOptions* options, char* name, HDC hdc,
                                               int width, bool* shortened)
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
    return numlet::names::Shorten(numlet::platform::SelectedCodePage(), options, name, hdc, width,
                                  out, size, shortened);
}

const char* BuildShortenedObjectName(IShortenNameOptions* options, char* name, HDC hdc,
                                     int width, bool* shortened)
{
    return numlet::names::ShortenNameInPlace(numlet::platform::SelectedCodePage(), options, name,
                                             hdc, width, shortened);
}
