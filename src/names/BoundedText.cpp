#include "names/BoundedText.h"

#include "platform/CodePageSelection.h"
#include "text/Multibyte.h"

#include <cstring>

namespace numlet::names {

using text::CodePage;
using platform::SelectedCodePage;

namespace {

// Copies the characters of `source` that fit into `budget`, lowering it by
// their bytes, and terminates the copy; the terminator costs nothing.
// Returns the terminator written.
template <typename Budget>
char* CopyWhileFits(const CodePage& page, const char* source, char* destination, Budget& budget)
{
    Budget left = budget;
    if (!page.anyLead) {
        const std::size_t limit = left > 0 ? static_cast<std::size_t>(left) : 0;
        // memchr stops at the first terminator, as if reading byte by byte.
        const void* end = std::memchr(source, '\0', limit);
        const std::size_t length =
            end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - source) : limit;
        std::memcpy(destination, source, length);
        destination[length] = '\0';
        budget = left - static_cast<Budget>(length);
        return destination + length;
    }
    while (!page.AtEnd(source)) {
        const std::size_t length = page.CharLength(source);
        if (left < static_cast<Budget>(length)) break;
        std::memcpy(destination, source, length);
        source += length;
        destination += length;
        left -= static_cast<Budget>(length);
    }
    destination[0] = '\0';
    budget = left;
    return destination;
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

char* BoundedCopy(const char* source, char* destination, unsigned budget)
{
    return BoundedCopy(SelectedCodePage(), source, destination, budget);
}

char* BoundedAppend(const char* source, char* destination, unsigned budget)
{
    return BoundedAppend(SelectedCodePage(), source, destination, budget);
}

char* BoundedAppend(const CodePage& page, const char* source, char* destination, unsigned budget)
{
    if (destination == nullptr) return nullptr;
    char* end = destination;
    if (budget > 0) {
        while (!page.AtEnd(end)) {
            const std::size_t length = page.CharLength(end);
            if (length > budget) {
                // The text already there is longer than the budget: it is
                // cut, and nothing is appended.
                end[0] = '\0';
                return end;
            }
            budget -= static_cast<unsigned>(length);
            end += length;
        }
    }
    if (source == nullptr) source = "";
    return CopyWhileFits(page, source, end, budget);
}

char* BudgetedCopy(char* destination, const char* source, int* remaining)
{
    return BudgetedCopy(SelectedCodePage(), destination, source, remaining);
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

const char* FindSeparator(const char* text, const char* separators, unsigned n, bool fromEnd)
{
    return FindSeparator(SelectedCodePage(), text, separators, n, fromEnd);
}

const char* FindSeparator(const CodePage& page, const char* text, const char* separators,
                          unsigned n, bool fromEnd)
{
    if (n == 0 || text == nullptr || separators == nullptr) return nullptr;
    const text::CharacterSet set(page, separators);
    const char* found[kSeparatorTableSize];
    std::size_t count = 0;
    const char* p = text;
    while (count < kSeparatorTableSize) {
        p += set.Span(p);
        if (page.AtEnd(p)) break;
        found[count++] = p;
        // Counting from the start, the scan may end at the N-th.
        if (!fromEnd && count == n) break;
        p = page.Next(p);
    }
    if (count < n) return nullptr;
    return fromEnd ? found[count - n] : found[n - 1];
}

char* FindSeparator(char* text, const char* separators, unsigned n, bool fromEnd)
{
    return FindSeparator(SelectedCodePage(), text, separators, n, fromEnd);
}

char* FindSeparator(const CodePage& page, char* text, const char* separators, unsigned n,
                    bool fromEnd)
{
    return const_cast<char*>(
        FindSeparator(page, static_cast<const char*>(text), separators, n, fromEnd));
}

void SplitPrefix(char* prefix, char* middle, const char* separators, unsigned n)
{
    SplitPrefix(SelectedCodePage(), prefix, middle, separators, n);
}

void SplitPrefix(const CodePage& page, char* prefix, char* middle, const char* separators,
                 unsigned n)
{
    BoundedCopy(page, middle, prefix, kWorkBudget);
    char* separator = FindSeparator(page, prefix, separators, n, false);
    if (separator == nullptr) {
        middle[0] = '\0';
        return;
    }
    char* rest = page.Next(separator);
    BoundedCopy(page, rest, middle, kWorkBudget);
    rest[0] = '\0';
}

void SplitSuffix(char* suffix, char* middle, const char* separators, unsigned n)
{
    SplitSuffix(SelectedCodePage(), suffix, middle, separators, n);
}

void SplitSuffix(const CodePage& page, char* suffix, char* middle, const char* separators,
                 unsigned n)
{
    char* separator = FindSeparator(page, middle, separators, n, true);
    if (separator == nullptr) {
        BoundedCopy(page, middle, suffix, kWorkBudget);
        middle[0] = '\0';
        return;
    }
    BoundedCopy(page, separator, suffix, kWorkBudget);
    separator[0] = '\0';
}

} // namespace numlet::names
