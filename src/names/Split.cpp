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

void PrefixStep(const CodePage& page, IShortenNameOptions& options, char* prefix, char* middle)
{
    if (!options.HasPrefix()) return;
    const unsigned count = static_cast<unsigned>(options.GetPrefixCount());
    SplitPrefix(page, prefix, middle, options.GetPrefixSeparators(), count);
}

void SuffixStep(const CodePage& page, IShortenNameOptions& options, char* middle, char* suffix)
{
    if (!options.HasSuffix()) return;
    const unsigned count = static_cast<unsigned>(options.GetSuffixCount());
    SplitSuffix(page, suffix, middle, options.GetSuffixSeparators(), count);
}

} // namespace

void SplitParts(const CodePage& page, IShortenNameOptions& options, char* prefix, char* middle,
                char* suffix)
{
    if (options.GetEllipsisAtStart() == 0) {
        PrefixStep(page, options, prefix, middle);
        SuffixStep(page, options, middle, suffix);
    } else {
        SuffixStep(page, options, middle, suffix);
        PrefixStep(page, options, prefix, middle);
    }
}

void SplitName(const CodePage& page, IShortenNameOptions* options, const char* name,
               char* prefix, char* middle, char* suffix)
{
    if (options == nullptr || prefix == nullptr || middle == nullptr || suffix == nullptr) return;
    if (name == nullptr) name = "";
    prefix[0] = '\0';
    suffix[0] = '\0';
    const std::size_t length = std::strlen(name);
    BoundedCopy(page, name, middle, length < UINT_MAX ? static_cast<unsigned>(length) : UINT_MAX);
    SplitParts(page, *options, prefix, middle, suffix);
}

} // namespace numlet::names

void SplitObjectName(IShortenNameOptions* options, const char* name, char* prefix, char* middle,
                     char* suffix)
{
    // One page for every step of the split.
    numlet::names::SplitName(numlet::platform::SelectedCodePage(), options, name, prefix, middle,
                             suffix);
}
