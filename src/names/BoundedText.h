// Bounded text operations on multibyte name texts.
//
// A budget counts text bytes without the terminator: a destination filled
// under budget B needs B + 1 bytes. A character is written only when all
// its bytes fit, so a double-byte character or a UTF-8 sequence is never
// split, and the terminator always follows the last character written.
// Sources are read up to their end as text/Multibyte.h defines it (a
// double-byte page's lead byte with no trail byte ends a text).
//
// Each operation works under the code page it is given, which the name
// functions read once per call.
//
// Name parts: the prefix runs up to and including the N-th prefix
// separator from the start, the suffix from the N-th suffix separator from
// the end (that separator included); the middle is what lies between.
#ifndef NUMLET_NAMES_BOUNDEDTEXT_H
#define NUMLET_NAMES_BOUNDEDTEXT_H

#include "Numlet.h"

#include <cstddef>
#include <cstring>

namespace numlet::text {
struct CodePage;
}

namespace numlet::names {

using text::CodePage;

// Work areas of the name functions and the budget they are filled under,
// as the header names them for hosts.
constexpr std::size_t kWorkAreaSize = NUMLET_NAME_PART_SIZE;
constexpr unsigned kWorkBudget = NUMLET_NAME_WORK_BUDGET;
// Separators one FindSeparator search records, from the start of the text.
constexpr std::size_t kSeparatorTableSize = NUMLET_NAME_WORK_BUDGET;

using WorkArea = char[kWorkAreaSize];

// Copies `source` into `destination` under `budget`. Returns `destination`,
// or null (and writes nothing) when it is null; a null source gives "".
char* BoundedCopy(const CodePage& page, const char* source, char* destination, unsigned budget);

// Appends `source` to the text in `destination`; `budget` is for the whole
// resulting text, and the characters already there count against it (a
// longer text is cut after its last whole character within the budget).
// Returns the resulting text's terminator, or null for a null destination.
// A null source appends nothing.
char* BoundedAppend(const CodePage& page, const char* source, char* destination, unsigned budget);

// Copies `source` to `destination` against the budget `*remaining`, which
// it lowers by the bytes written; the terminator costs nothing. Returns the
// terminator written, where the next piece goes, or null for a null
// destination. A null source writes only the terminator. Once the budget is
// used up (or below zero), a call only writes the terminator.
//   budget 5: "Net", then ".Unit", then "x" -> "Net.U", budget 0
char* BudgetedCopy(const CodePage& page, char* destination, const char* source, int* remaining);

// The N-th character of `text` that is one of the characters of
// `separators`, counted from the start or (fromEnd) from the last one;
// null when N is 0 or there are fewer. Only the first 1030 separators of the
// text are seen, also from the end. A null text or set finds nothing.
const char* FindSeparator(const CodePage& page, const char* text, const char* separators,
                          unsigned n, bool fromEnd);
char* FindSeparator(const CodePage& page, char* text, const char* separators, unsigned n,
                    bool fromEnd);

// Moves the middle's text up to and including its N-th separator from the
// start into `prefix` and leaves the rest in `middle`. Without such a
// separator the prefix takes the whole text and the middle becomes empty.
// Both are work areas; the prefix keeps at most the middle's first 1030
// bytes.
void SplitPrefix(const CodePage& page, char* prefix, char* middle, const char* separators,
                 unsigned n);

// Moves the middle's text from its N-th separator from the end into
// `suffix` (the suffix begins with the separator) and ends the middle
// there. Without such a separator the suffix takes the whole text and the
// middle becomes empty. The suffix keeps at most 1030 bytes.
void SplitSuffix(const CodePage& page, char* suffix, char* middle, const char* separators,
                 unsigned n);

// The same on a middle whose text is `middleLength` bytes long; they return
// the middle's new length.
std::size_t SplitPrefix(const CodePage& page, char* prefix, char* middle, std::size_t middleLength,
                        const char* separators, unsigned n);
std::size_t SplitSuffix(const CodePage& page, char* suffix, char* middle, std::size_t middleLength,
                        const char* separators, unsigned n);

// Byte-run pages only (every page but the double-byte ones), on a text of
// `length` bytes, at most kWorkBudget, that need not end in a terminator:
// the same steps as offsets into the text, nothing copied.
// The prefix's length: up to and including the N-th separator from the
// start, or the whole text without one (SplitPrefix).
std::size_t PrefixEnd(const CodePage& page, const char* text, std::size_t length,
                      const char* separators, unsigned n);
// Where the suffix begins: at the N-th separator from the end, or at 0
// without one (SplitSuffix).
std::size_t SuffixStart(const CodePage& page, const char* text, std::size_t length,
                        const char* separators, unsigned n);
// The same for the usual set: one separator of one byte that can only be
// itself, the first or last one asked for; inline where the split is made.
inline bool OneByteSeparator(bool utf8, const char* separators, unsigned n)
{
    return n == 1 && separators != nullptr && separators[0] != '\0' && separators[1] == '\0' &&
           (!utf8 || static_cast<unsigned char>(separators[0]) < 0x80);
}
inline std::size_t OneByteSeparatorPrefixEnd(const char* text, std::size_t length, char separator)
{
    const void* found = std::memchr(text, separator, length);
    return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text) + 1
                            : length;
}
std::size_t OneByteSeparatorSuffixStart(const char* text, std::size_t length, char separator);
// The bytes of the page's characters of the text that lie whole within its
// first `limit` bytes: what a copy under the budget `limit` takes.
std::size_t CutRunLength(const CodePage& page, const char* text, std::size_t length,
                         std::size_t limit);
inline std::size_t FittingRunLength(const CodePage& page, const char* text, std::size_t length,
                                    std::size_t limit)
{
    return length <= limit ? length : CutRunLength(page, text, length, limit);
}

} // namespace numlet::names

#endif
