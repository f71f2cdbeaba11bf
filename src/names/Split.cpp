#include "names/Split.h"

#include "Numlet.h"
#include "names/BoundedText.h"

#include <climits>
#include <cstring>

namespace numlet::names {
namespace {

void PrefixStep(IShortenNameOptions& options, char* prefix, char* middle)
{
    if (!options.HasPrefix()) return;
    const unsigned count = static_cast<unsigned>(options.GetPrefixCount());
    SplitPrefix(prefix, middle, options.GetPrefixSeparators(), count);
}

void SuffixStep(IShortenNameOptions& options, char* middle, char* suffix)
{
    if (!options.HasSuffix()) return;
    const unsigned count = static_cast<unsigned>(options.GetSuffixCount());
    SplitSuffix(suffix, middle, options.GetSuffixSeparators(), count);
}

} // namespace

void SplitParts(IShortenNameOptions& options, char* prefix, char* middle, char* suffix)
{
    if (options.GetEllipsisAtStart() == 0) {
        PrefixStep(options, prefix, middle);
        SuffixStep(options, middle, suffix);
    } else {
        SuffixStep(options, middle, suffix);
        PrefixStep(options, prefix, middle);
    }
}

} // namespace numlet::names

void SplitObjectName(IShortenNameOptions* options, const char* name, char* prefix, char* middle,
                     char* suffix)
{
    using namespace numlet::names;
    if (options == nullptr || prefix == nullptr || middle == nullptr || suffix == nullptr) return;
    if (name == nullptr) name = "";
    prefix[0] = '\0';
    suffix[0] = '\0';
    const std::size_t length = std::strlen(name);
    BoundedCopy(name, middle, length < UINT_MAX ? static_cast<unsigned>(length) : UINT_MAX);
    SplitParts(*options, prefix, middle, suffix);
}
