// An IShortenNameOptions host whose answers come from the input, the same
// at every call, recording which getters were asked.
//
// Encoding: switches byte (bit 0 IsShorteningEnabled, 1 AlwaysHideMiddle,
// 2 GetEllipsisAtStart non-zero, 3 ShortenBySegments, 4 HasPrefix, 5
// HasSuffix, 6 a non-zero GetEllipsisAtStart of INT_MIN instead of 1, 7 null
// separator sets, which the library reads as empty ones), prefix and suffix
// counts (Input::Int each), prefix and suffix separator sets (length byte %
// 5, then its bytes).
#ifndef NUMLET_FUZZ_NAMEOPTIONS_H
#define NUMLET_FUZZ_NAMEOPTIONS_H

#include "NameText.h"

#include "Numlet.h"

namespace numlet::fuzz {

class FuzzedNameOptions final : public IShortenNameOptions {
public:
    explicit FuzzedNameOptions(Input& in)
    {
        const std::uint8_t s = in.Byte();
        enabled = (s & 1) != 0;
        alwaysHide = (s & 2) != 0;
        ellipsisAtStart = (s & 4) == 0 ? 0 : ((s & 0x40) != 0 ? INT_MIN : 1);
        bySegments = (s & 8) != 0;
        hasPrefix = (s & 0x10) != 0;
        hasSuffix = (s & 0x20) != 0;
        prefixCount = in.Int();
        suffixCount = in.Int();
        prefixSeparatorBytes = in.Rest(in.Byte() % 5);
        suffixSeparatorBytes = in.Rest(in.Byte() % 5);
        if ((s & 0x80) == 0) {
            prefixSeparators = ExactText(prefixSeparatorBytes);
            suffixSeparators = ExactText(suffixSeparatorBytes);
        }
    }

    void Reserved0() override { reservedCalled = true; }
    void Reserved1() override { reservedCalled = true; }
    bool IsShorteningEnabled() override { return Ask(0), enabled; }
    bool AlwaysHideMiddle() override { return Ask(1), alwaysHide; }
    int GetEllipsisAtStart() override { return ellipsisAtStart; }
    bool ShortenBySegments() override { return Ask(2), bySegments; }
    bool HasPrefix() override { return hasPrefix; }
    bool HasSuffix() override { return hasSuffix; }
    int GetPrefixCount() override { return prefixCount; }
    int GetSuffixCount() override { return suffixCount; }
    const char* GetPrefixSeparators() override { return prefixSeparators.get(); }
    const char* GetSuffixSeparators() override { return suffixSeparators.get(); }

    // Whether a getter that only shortening uses was asked.
    bool AskedShorteningSwitches() const { return asked_ != 0; }

    bool enabled, alwaysHide, bySegments, hasPrefix, hasSuffix;
    int ellipsisAtStart, prefixCount, suffixCount;
    std::string prefixSeparatorBytes, suffixSeparatorBytes;
    std::unique_ptr<char[]> prefixSeparators, suffixSeparators; // null with bit 7
    bool reservedCalled = false;

private:
    void Ask(int bit) { asked_ |= 1u << bit; }
    unsigned asked_ = 0;
};

// The split of `name` (readable) under `options`, by the model.
struct ModelSplit {
    std::string prefix, middle, suffix;
};

inline ModelSplit SplitByModel(const NameModel& model, const FuzzedNameOptions& o, const std::string& name)
{
    ModelSplit r;
    r.middle = name;
    const std::string prefixSet = o.prefixSeparators ? model.Readable(o.prefixSeparators.get()) : "";
    const std::string suffixSet = o.suffixSeparators ? model.Readable(o.suffixSeparators.get()) : "";
    auto prefixStep = [&] {
        if (o.hasPrefix) model.SplitPrefix(r.prefix, r.middle, prefixSet, static_cast<unsigned>(o.prefixCount));
    };
    auto suffixStep = [&] {
        if (o.hasSuffix) model.SplitSuffix(r.suffix, r.middle, suffixSet, static_cast<unsigned>(o.suffixCount));
    };
    if (o.ellipsisAtStart == 0) {
        prefixStep();
        suffixStep();
    } else {
        suffixStep();
        prefixStep();
    }
    return r;
}

// The name of a name input: the rest of the input. With `keepAfterNul`
// the block holds every byte (a NUL among them ends the text early);
// otherwise it ends at the first NUL and is exactly the text and its
// terminator.
inline std::string NameBytes(Input& in, bool keepAfterNul)
{
    std::string bytes = in.Rest();
    if (!keepAfterNul) bytes.resize(std::strlen(bytes.c_str()));
    return bytes;
}

} // namespace numlet::fuzz

#endif
