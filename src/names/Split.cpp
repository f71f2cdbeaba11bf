/*
 * Cuts an object name into a prefix, a middle and a suffix, written to three buffers of the
 * caller. Where characters can be cut as byte runs and the name is within the work budget, the cut
 * positions are found on the name itself and each piece is copied once. Otherwise the whole name
 * goes into the middle buffer, and the prefix and suffix steps take their pieces from there. Both
 * routes query the options in the same order.
 */
#include "names/Split.h"

#include "Numlet.h"
#include "names/BoundedText.h"
#include "names/PageEntries.h"
#include "platform/CodePageSelection.h"
#include "text/Multibyte.h"

#include <climits>
#include <cstring>

namespace numlet::names {
namespace {

std::size_t PrefixStep(const CodePage& page, IShortenNameOptions& options, char* prefix,
                       char* middle, std::size_t length)
{
    if (!options.HasPrefix()) return length;
    // The count has its own statement because C++ leaves the order of call arguments open; this
    // way its getter runs before the separators' getter.
    const unsigned count = static_cast<unsigned>(options.GetPrefixCount());
    return SplitPrefix(page, prefix, middle, length, options.GetPrefixSeparators(), count);
}

std::size_t SuffixStep(const CodePage& page, IShortenNameOptions& options, char* middle,
                       std::size_t length, char* suffix)
{
    if (!options.HasSuffix()) return length;
    const unsigned count = static_cast<unsigned>(options.GetSuffixCount());
    return SplitSuffix(page, suffix, middle, length, options.GetSuffixSeparators(), count);
}

} // namespace

std::size_t SplitParts(const CodePage& page, IShortenNameOptions& options, char* prefix,
                       char* middle, std::size_t length, char* suffix)
{
    // The suffix first when GetEllipsisAtStart answers non-zero.
    return SplitParts(page, options, options.GetEllipsisAtStart() != 0, prefix, middle, length,
                      suffix);
}

std::size_t SplitParts(const CodePage& page, IShortenNameOptions& options, bool suffixFirst,
                       char* prefix, char* middle, std::size_t length, char* suffix)
{
    // Each step gets the length the previous one left, so the second step sees only the remaining
    // text.
    if (suffixFirst) length = SuffixStep(page, options, middle, length, suffix);
    length = PrefixStep(page, options, prefix, middle, length);
    if (!suffixFirst) length = SuffixStep(page, options, middle, length, suffix);
    return length;
}

void SplitName(const CodePage& page, IShortenNameOptions* options, const char* name,
               char* prefix, char* middle, char* suffix)
{
    // This returns before any write, so the buffers keep their old contents.
    if (options == nullptr || prefix == nullptr || middle == nullptr || suffix == nullptr) return;
    if (name == nullptr) name = "";
    // A step that does not run leaves its buffer alone, so both must start as empty strings.
    prefix[0] = '\0';
    suffix[0] = '\0';
    std::size_t length = std::strlen(name);
    if ((!page.anyLead || page.utf8) && length <= kWorkBudget) {
        std::size_t begin = 0;
        std::size_t end = 0;
        SplitOffsets(page, *options, name, length, options->GetEllipsisAtStart() != 0,
                     kDotUnknown, &begin, &end);
        // The pieces adjoin: begin 2, end 5 and length 8 give 2, 3 and 3 bytes. The buffers must
        // not overlap the name.
        std::memcpy(prefix, name, begin);
        prefix[begin] = '\0';
        std::memcpy(middle, name + begin, end - begin);
        middle[end - begin] = '\0';
        std::memcpy(suffix, name + end, length - end);
        suffix[length - end] = '\0';
        return;
    }
    if (page.anyLead && !page.utf8) {
        // A lead byte before the terminator is dropped.
        BoundedCopy(page, name, middle, length < UINT_MAX ? static_cast<unsigned>(length) : UINT_MAX);
        // The copy can be shorter than the name, so its length is measured again.
        length = std::strlen(middle);
    } else {
        std::memcpy(middle, name, length + 1);
    }
    SplitParts(page, *options, prefix, middle, length, suffix);
}

} // namespace numlet::names

void SplitObjectName(IShortenNameOptions* options, const char* name, char* prefix, char* middle,
                     char* suffix)
{
    // One page for every step of the split.
    numlet::names::SplitName(numlet::platform::SelectedCodePage(), options, name, prefix, middle,
                             suffix);
}
