// The split of a name into prefix, middle and suffix, shared by
// SplitObjectName and the shortening.
#ifndef NUMLET_NAMES_SPLIT_H
#define NUMLET_NAMES_SPLIT_H

#include "Numlet.h"
#include "names/BoundedText.h"
#include "text/Multibyte.h"

#include <cstddef>

namespace numlet::names {

// The first-dot argument of SplitOffsets when the caller has not looked.
constexpr std::size_t kDotUnknown = ~std::size_t{0};

// Splits the text in `middle` as the options ask: GetEllipsisAtStart once,
// then the prefix and the suffix step, the suffix first when it answered
// non-zero. Each step asks its Has... getter, then its count, then its
// separators. `prefix` and `suffix` receive at most 1031 bytes each and
// are left as they were by a step that does not run. Characters are those
// of `page`. `length` is the middle's text's length; returns the middle's
// length after the split.
std::size_t SplitParts(const text::CodePage& page, IShortenNameOptions& options, char* prefix,
                       char* middle, std::size_t length, char* suffix);
// The same with the answer of GetEllipsisAtStart, which the caller asked.
std::size_t SplitParts(const text::CodePage& page, IShortenNameOptions& options,
                       bool suffixFirst, char* prefix, char* middle, std::size_t length,
                       char* suffix);

// The same split on a text of `length` bytes (at most 1030) in a page
// whose texts are cut as byte runs (every page but the double-byte ones),
// without copying: the prefix is text[0, *middleBegin), the middle
// text[*middleBegin, *middleEnd) and the suffix text[*middleEnd, length).
// The text need not end in a terminator. `suffixFirst` is whether
// GetEllipsisAtStart answered non-zero, which the caller asks first;
// `firstDot` where the text's first "." lies (`length` when it has none)
// if the caller knows, else kDotUnknown. Taken into its
// callers.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void SplitOffsets(const text::CodePage& page, IShortenNameOptions& options,
                         const char* text, std::size_t length, bool suffixFirst,
                         std::size_t firstDot, std::size_t* middleBegin,
                         std::size_t* middleEnd)
{
    // The middle always begins where the prefix ends and the suffix begins
    // where the middle ends; a step that does not run leaves its piece
    // empty.
    std::size_t begin = 0;
    std::size_t end = length;
    auto suffixStep = [&] {
        if (!options.HasSuffix()) return;
        const unsigned count = static_cast<unsigned>(options.GetSuffixCount());
        const char* separators = options.GetSuffixSeparators();
        end = begin + (OneByteSeparator(page.utf8, separators, count)
                           ? OneByteSeparatorSuffixStart(text + begin, end - begin, separators[0])
                           : SuffixStart(page, text + begin, end - begin, separators, count));
    };
    if (suffixFirst) suffixStep();
    if (options.HasPrefix()) {
        const unsigned count = static_cast<unsigned>(options.GetPrefixCount());
        const char* separators = options.GetPrefixSeparators();
        if (!OneByteSeparator(page.utf8, separators, count)) {
            begin = PrefixEnd(page, text, end, separators, count);
        } else if (separators[0] == '.' && firstDot <= length) {
            begin = firstDot < end ? firstDot + 1 : end;
        } else {
            begin = OneByteSeparatorPrefixEnd(text, end, separators[0]);
        }
    }
    if (!suffixFirst) suffixStep();
    *middleBegin = begin;
    *middleEnd = end;
}

} // namespace numlet::names

#endif
