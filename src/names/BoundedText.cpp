#include "names/BoundedText.h"

#include "text/Multibyte.h"

#include <cstring>

namespace numlet::names {

using text::CodePage;

namespace {

// Where a byte can only be what it looks like (every byte in the
// single-byte page; an ASCII byte in UTF-8, which never occurs inside a
// sequence), texts are cut and searched as byte runs. Double-byte pages,
// whose trail bytes may equal ASCII characters, are walked character by
// character.

// FittingLength in a double-byte page, character by character.
std::size_t DoubleByteFittingLength(const CodePage& page, const char* text, std::size_t limit)
{
    // A pair whose trail byte is the terminator ends the text.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t left = limit;;) {
        const unsigned char byte = *p;
        if (byte == 0) break;
        if (page.IsLead(byte)) {
            if (p[1] == 0 || left < 2) break;
            p += 2;
            left -= 2;
        } else {
            if (left == 0) break;
            ++p;
            --left;
        }
    }
    return static_cast<std::size_t>(reinterpret_cast<const char*>(p) - text);
}

// The bytes of the page's characters in `text` that lie whole within its
// first `limit` bytes (the text's end first): what a copy under the budget
// `limit` takes.
inline std::size_t FittingLength(const CodePage& page, const char* text, std::size_t limit)
{
    if (!page.anyLead) {
        const void* end = std::memchr(text, '\0', limit);
        return end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : limit;
    }
    if (!page.utf8) return DoubleByteFittingLength(page, text, limit);
    // memchr stops at the first terminator, as if reading byte by byte.
    const void* end = std::memchr(text, '\0', limit);
    if (end != nullptr) return static_cast<std::size_t>(static_cast<const char*>(end) - text);
    // The cut at `limit` may fall inside the sequence that holds the byte
    // before it: the nearest byte back that is no continuation byte begins
    // that character.
    for (std::size_t back = 1; back <= 3 && back <= limit; ++back) {
        const unsigned char byte = static_cast<unsigned char>(text[limit - back]);
        if (byte < 0x80) break;
        if (byte >= 0xC0) {
            return text::Utf8SequenceLength(text + limit - back) > back ? limit - back : limit;
        }
    }
    return limit;
}

// Copies the characters of `source` that fit into `budget`, lowering it by
// their bytes, and terminates the copy; the terminator costs nothing.
// Returns the terminator written.
template <typename Budget>
char* CopyWhileFits(const CodePage& page, const char* source, char* destination, Budget& budget)
{
    const std::size_t limit = budget > 0 ? static_cast<std::size_t>(budget) : 0;
    const std::size_t length = FittingLength(page, source, limit);
    std::memcpy(destination, source, length);
    destination[length] = '\0';
    budget -= static_cast<Budget>(length);
    return destination + length;
}

// The separators of one search. Where each is one byte that can only be
// itself (see above), the text is searched as bytes; otherwise character
// by character.
class Separators {
public:
    Separators(const CodePage& page, const char* set) : page_(page), set_(set)
    {
        if (page.anyLead && !page.utf8) return;
        if (set[0] != '\0' && set[1] == '\0') {
            // The usual set of one separator.
            bytes_ = !page.utf8 || static_cast<unsigned char>(set[0]) < 0x80;
            count_ = 1;
            return;
        }
        const std::size_t length = std::strlen(set);
        for (std::size_t i = 0; i < length; ++i) {
            if (page.utf8 && static_cast<unsigned char>(set[i]) >= 0x80) return;
        }
        bytes_ = true;
        count_ = length;
        if (length > 1) {
            std::memset(table_, 0, sizeof table_);
            for (std::size_t i = 0; i < length; ++i) table_[static_cast<unsigned char>(set[i])] = true;
        }
    }

    bool Bytes() const { return bytes_; }

    // The first separator in [from, end), or null: byte searches only.
    const char* First(const char* from, const char* end) const
    {
        if (count_ == 0) return nullptr;
        if (count_ == 1) {
            return static_cast<const char*>(
                std::memchr(from, set_[0], static_cast<std::size_t>(end - from)));
        }
        for (const char* p = from; p < end; ++p) {
            if (table_[static_cast<unsigned char>(*p)]) return p;
        }
        return nullptr;
    }

    // The last separator in [begin, end), or null: byte searches only.
    const char* Last(const char* begin, const char* end) const
    {
        if (count_ == 0) return nullptr;
        if (count_ == 1) {
#if defined(__GLIBC__)
            return static_cast<const char*>(
                memrchr(begin, set_[0], static_cast<std::size_t>(end - begin)));
#else
            for (const char* p = end; p > begin;) {
                if (*--p == set_[0]) return p;
            }
            return nullptr;
#endif
        }
        for (const char* p = end; p > begin;) {
            if (table_[static_cast<unsigned char>(*--p)]) return p;
        }
        return nullptr;
    }

    // The character walk: the separators up to the table's size, as
    // positions, from the start; the number recorded. Counting from the
    // start, the walk may end at the `stopAt`-th.
    std::size_t Walk(const char* text, const char** found, std::size_t stopAt) const
    {
        const unsigned char first = static_cast<unsigned char>(set_[0]);
        if (!page_.utf8 && first != 0 && set_[1] == '\0' && !page_.IsLead(first)) {
            // One separator of one byte in a double-byte page: the pairs are
            // stepped over whole, so a trail byte never matches.
            std::size_t count = 0;
            const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
            while (count < kSeparatorTableSize) {
                const unsigned char byte = *p;
                if (byte == 0) break;
                if (page_.IsLead(byte)) {
                    if (p[1] == 0) break;
                    p += 2;
                    continue;
                }
                if (byte == first) {
                    found[count++] = reinterpret_cast<const char*>(p);
                    if (count == stopAt) break;
                }
                ++p;
            }
            return count;
        }
        const text::CharacterSet set(page_, set_);
        std::size_t count = 0;
        const char* p = text;
        while (count < kSeparatorTableSize) {
            p += set.Span(p);
            if (page_.AtEnd(p)) break;
            found[count++] = p;
            if (count == stopAt) break;
            p = page_.Next(p);
        }
        return count;
    }

private:
    const CodePage& page_;
    const char* set_;
    bool bytes_ = false;
    std::size_t count_ = 0;
    bool table_[256]; // more than one byte: which bytes are separators
};

// The N-th separator of a text of `length` bytes from its start, among the
// first kSeparatorTableSize: byte searches only.
inline const char* NthFromStart(const Separators& set, const char* text, std::size_t length, unsigned n)
{
    const char* end = text + length;
    if (n == 1) return set.First(text, end);
    if (n > kSeparatorTableSize) return nullptr;
    const char* p = text;
    for (unsigned i = 1;; ++i) {
        const char* found = set.First(p, end);
        if (found == nullptr || i == n) return found;
        p = found + 1;
    }
}

// The N-th separator from the end among the first kSeparatorTableSize of
// the text: byte searches only. Those are all of them unless the text is
// longer than the table; then the search from the end starts after the
// last one recorded.
inline const char* NthFromEnd(const Separators& set, const char* text, std::size_t length, unsigned n)
{
    const char* end = text + length;
    if (n == 1 && length <= kSeparatorTableSize) return set.Last(text, end);
    if (n > kSeparatorTableSize) return nullptr;
    if (length > kSeparatorTableSize) {
        const char* last = NthFromStart(set, text, length, kSeparatorTableSize);
        if (last != nullptr) end = last + 1;
    }
    for (unsigned i = 1;; ++i) {
        const char* found = set.Last(text, end);
        if (found == nullptr || i == n) return found;
        end = found;
    }
}

} // namespace

char* BoundedCopy(const CodePage& page, const char* source, char* destination, unsigned budget)
{
    if (destination == nullptr) return nullptr;
    if (source == nullptr) {
        destination[0] = '\0';
        return destination;
    }
    CopyWhileFits(page, source, destination, budget);
    return destination;
}

char* BoundedAppend(const CodePage& page, const char* source, char* destination, unsigned budget)
{
    if (destination == nullptr) return nullptr;
    char* end = destination;
    if (budget > 0) {
        // The text already there; when it is longer than the budget it is
        // cut, and nothing is appended.
        std::size_t length = 0;
        if (page.anyLead && !page.utf8) {
            length = FittingLength(page, destination, budget);
            if (!page.AtEnd(destination + length)) {
                destination[length] = '\0';
                return destination + length;
            }
        } else {
            length = std::strlen(destination);
            if (length > budget) {
                length = FittingLength(page, destination, budget);
                destination[length] = '\0';
                return destination + length;
            }
        }
        end += length;
        budget -= static_cast<unsigned>(length);
    }
    if (source == nullptr) source = "";
    return CopyWhileFits(page, source, end, budget);
}

char* BudgetedCopy(const CodePage& page, char* destination, const char* source, int* remaining)
{
    if (destination == nullptr) return nullptr;
    if (source == nullptr) {
        destination[0] = '\0';
        return destination;
    }
    return CopyWhileFits(page, source, destination, *remaining);
}

const char* FindSeparator(const CodePage& page, const char* text, const char* separators,
                          unsigned n, bool fromEnd)
{
    if (n == 0 || text == nullptr || separators == nullptr) return nullptr;
    const Separators set(page, separators);
    if (set.Bytes()) {
        const std::size_t length = std::strlen(text);
        return fromEnd ? NthFromEnd(set, text, length, n) : NthFromStart(set, text, length, n);
    }
    const char* found[kSeparatorTableSize];
    const std::size_t count = set.Walk(text, found, fromEnd ? 0 : n);
    if (count < n) return nullptr;
    return fromEnd ? found[count - n] : found[n - 1];
}

char* FindSeparator(const CodePage& page, char* text, const char* separators, unsigned n,
                    bool fromEnd)
{
    return const_cast<char*>(
        FindSeparator(page, static_cast<const char*>(text), separators, n, fromEnd));
}

void SplitPrefix(const CodePage& page, char* prefix, char* middle, const char* separators,
                 unsigned n)
{
    SplitPrefix(page, prefix, middle, std::strlen(middle), separators, n);
}

std::size_t SplitPrefix(const CodePage& page, char* prefix, char* middle, std::size_t middleLength,
                        const char* separators, unsigned n)
{
    // The prefix takes at most the first kWorkBudget bytes, and the
    // separator is looked for there.
    const bool walk = page.anyLead && !page.utf8;
    const std::size_t length =
        !walk && middleLength <= kWorkBudget ? middleLength : FittingLength(page, middle, kWorkBudget);
    const char* separator = nullptr;
    bool bytes = true;
    if (n != 0 && separators != nullptr) {
        const Separators set(page, separators);
        bytes = set.Bytes();
        if (bytes) {
            separator = NthFromStart(set, middle, length, n);
        } else if (page.AtEnd(middle + length)) {
            // All of the middle lies within the budget: searched in place.
            separator = FindSeparator(page, middle, separators, n, false);
        } else {
            BoundedCopy(page, middle, prefix, kWorkBudget);
            const char* found = FindSeparator(page, prefix, separators, n, false);
            if (found != nullptr) separator = middle + (found - prefix);
        }
    }
    if (separator == nullptr) {
        std::memcpy(prefix, middle, length);
        prefix[length] = '\0';
        middle[0] = '\0';
        return 0;
    }
    // The separator's character as the prefix holds it, its end included.
    const std::size_t at = static_cast<std::size_t>(separator - middle);
    const std::size_t prefixLength =
        at + (bytes ? 1 : page.CharLengthWithin(separator, length - at));
    std::memcpy(prefix, middle, prefixLength);
    prefix[prefixLength] = '\0';
    std::memmove(middle, middle + prefixLength, length - prefixLength);
    middle[length - prefixLength] = '\0';
    return length - prefixLength;
}

void SplitSuffix(const CodePage& page, char* suffix, char* middle, const char* separators,
                 unsigned n)
{
    SplitSuffix(page, suffix, middle, std::strlen(middle), separators, n);
}

std::size_t SplitSuffix(const CodePage& page, char* suffix, char* middle, std::size_t middleLength,
                        const char* separators, unsigned n)
{
    char* separator = nullptr;
    if (n != 0 && separators != nullptr) {
        const Separators set(page, separators);
        separator = set.Bytes() ? const_cast<char*>(NthFromEnd(set, middle, middleLength, n))
                                : FindSeparator(page, middle, separators, n, true);
    }
    char* from = separator != nullptr ? separator : middle;
    const std::size_t rest = middleLength - static_cast<std::size_t>(from - middle);
    const bool walk = page.anyLead && !page.utf8;
    const std::size_t length =
        !walk && rest <= kWorkBudget ? rest : FittingLength(page, from, kWorkBudget);
    std::memcpy(suffix, from, length);
    suffix[length] = '\0';
    from[0] = '\0';
    return static_cast<std::size_t>(from - middle);
}

namespace {

// The text's bytes as a terminated text in `area`, for the character walk.
const char* Terminated(const char* text, std::size_t length, char* area)
{
    std::memcpy(area, text, length);
    area[length] = '\0';
    return area;
}

} // namespace

std::size_t OneByteSeparatorSuffixStart(const char* text, std::size_t length, char separator)
{
#if defined(__GLIBC__)
    const void* found = memrchr(text, separator, length);
    return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : 0;
#else
    for (std::size_t at = length; at > 0;) {
        if (text[--at] == separator) return at;
    }
    return 0;
#endif
}

std::size_t PrefixEnd(const CodePage& page, const char* text, std::size_t length,
                      const char* separators, unsigned n)
{
    if (n == 0 || separators == nullptr) return length;
    if (OneByteSeparator(page.utf8, separators, n)) {
        return OneByteSeparatorPrefixEnd(text, length, separators[0]);
    }
    const Separators set(page, separators);
    if (set.Bytes()) {
        const char* separator = NthFromStart(set, text, length, n);
        return separator != nullptr ? static_cast<std::size_t>(separator - text) + 1 : length;
    }
    WorkArea area;
    const char* copy = Terminated(text, length, area);
    const char* found = FindSeparator(page, copy, separators, n, false);
    if (found == nullptr) return length;
    const std::size_t at = static_cast<std::size_t>(found - copy);
    return at + page.CharLengthWithin(found, length - at);
}

std::size_t SuffixStart(const CodePage& page, const char* text, std::size_t length,
                        const char* separators, unsigned n)
{
    if (n == 0 || separators == nullptr) return 0;
    if (OneByteSeparator(page.utf8, separators, n)) {
        return OneByteSeparatorSuffixStart(text, length, separators[0]);
    }
    const Separators set(page, separators);
    if (set.Bytes()) {
        const char* separator = NthFromEnd(set, text, length, n);
        return separator != nullptr ? static_cast<std::size_t>(separator - text) : 0;
    }
    WorkArea area;
    const char* copy = Terminated(text, length, area);
    const char* found = FindSeparator(page, copy, separators, n, true);
    return found != nullptr ? static_cast<std::size_t>(found - copy) : 0;
}

// A text longer than the limit.
std::size_t CutRunLength(const CodePage& page, const char* text, std::size_t length,
                         std::size_t limit)
{
    if (!page.utf8) return limit;
    // As FittingLength: the sequence that holds the byte before the cut
    // begins at the nearest byte back that is no continuation byte.
    for (std::size_t back = 1; back <= 3 && back <= limit; ++back) {
        const unsigned char byte = static_cast<unsigned char>(text[limit - back]);
        if (byte < 0x80) break;
        if (byte >= 0xC0) {
            const std::size_t at = limit - back;
            return text::Utf8SequenceLength(text + at, length - at) > back ? at : limit;
        }
    }
    return limit;
}

} // namespace numlet::names
