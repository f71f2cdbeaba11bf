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

} // namespace numlet::names

#endif
