// The split of a name into prefix, middle and suffix, shared by
// SplitObjectName and the shortening.
#ifndef NUMLET_NAMES_SPLIT_H
#define NUMLET_NAMES_SPLIT_H

#include <cstddef>

class IShortenNameOptions;

namespace numlet::text {
struct CodePage;
}

namespace numlet::names {

// Splits the text in `middle` as the options ask: GetEllipsisAtStart once,
// then the prefix and the suffix step, the suffix first when it answered
// non-zero. Each step asks its Has... getter, then its count, then its
// separators. `prefix` and `suffix` receive at most 1031 bytes each and
// are left as they were by a step that does not run. Characters are those
// of `page`. `length` is the middle's text's length; returns the middle's
// length after the split.
std::size_t SplitParts(const text::CodePage& page, IShortenNameOptions& options, char* prefix,
                       char* middle, std::size_t length, char* suffix);

// The same split on a text of `length` bytes (at most 1030) in a page
// whose texts are cut as byte runs (every page but the double-byte ones),
// without copying: the prefix is text[0, *middleBegin), the middle
// text[*middleBegin, *middleEnd) and the suffix text[*middleEnd, length).
// The text need not end in a terminator.
void SplitOffsets(const text::CodePage& page, IShortenNameOptions& options, const char* text,
                  std::size_t length, std::size_t* middleBegin, std::size_t* middleEnd);

} // namespace numlet::names

#endif
