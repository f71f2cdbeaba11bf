// SplitObjectName and BuildExtendedObjectName on names and pieces from the
// input, in every code page.
//
// Input: control byte (bits 0-2 the code page: 0, 932, 936, 949, 950 for
// 0 to 4, the rest modulo 5; bit 3 BuildExtendedObjectName, else
// SplitObjectName), then
//   split:  a byte whose bits 0-2 answer HasPrefix, HasSuffix and
//           GetEllipsisAtStart; prefix and suffix count (Input::Int each);
//           prefix and suffix separators (texts); the name (the rest).
//   extend: flags (4 bytes), size (2 bytes), a byte whose bits 0-2 answer
//           HasLevels, IsOwnerFirst and PreferAlternativeName; then the
//           name, alternative, level 1, level 2, level 3, parent, owner and
//           suffix (texts).
// A text is a length byte (0xFF: null) and that many bytes; a NUL among
// them ends the text there.
#include "FuzzInput.h"

#include "Numlet.h"
#include "platform/Multibyte.h"

#include <cstring>
#include <optional>
#include <string>

using numlet::fuzz::ExactBuffer;
using numlet::fuzz::Input;
using numlet::fuzz::Pointer;
using numlet::fuzz::Text;

namespace {

struct Options final : IShortenNameOptions {
    bool hasPrefix, hasSuffix;
    int ellipsisAtStart, prefixCount, suffixCount;
    std::optional<std::string> prefixSeparators, suffixSeparators;

    bool IsShorteningEnabled() override { return true; }
    bool AlwaysHideMiddle() override { return false; }
    int GetEllipsisAtStart() override { return ellipsisAtStart; }
    bool ShortenBySegments() override { return false; }
    bool HasPrefix() override { return hasPrefix; }
    bool HasSuffix() override { return hasSuffix; }
    int GetPrefixCount() override { return prefixCount; }
    int GetSuffixCount() override { return suffixCount; }
    const char* GetPrefixSeparators() override { return Pointer(prefixSeparators); }
    const char* GetSuffixSeparators() override { return Pointer(suffixSeparators); }
};

// Prefix and suffix receive at most 1031 bytes; they are given exactly the
// bytes that may be written.
void Split(Input& in)
{
    Options options;
    const std::uint8_t answers = in.Byte();
    options.hasPrefix = (answers & 1) != 0;
    options.hasSuffix = (answers & 2) != 0;
    options.ellipsisAtStart = (answers >> 2) & 1;
    options.prefixCount = in.Int();
    options.suffixCount = in.Int();
    options.prefixSeparators = Text(in);
    options.suffixSeparators = Text(in);
    std::string name = in.Rest(4096);
    name = name.substr(0, name.find('\0'));

    ExactBuffer prefix(std::min<std::size_t>(name.size() + 1, 1031));
    ExactBuffer middle(name.size() + 1);
    ExactBuffer suffix(std::min<std::size_t>(name.size() + 1, 1031));
    SplitObjectName(&options, name.c_str(), prefix.data(), middle.data(), suffix.data());

    const std::string parts[] = {
        std::string(prefix.data(), prefix.TextLength()),
        std::string(middle.data(), middle.TextLength()),
        std::string(suffix.data(), suffix.TextLength()),
    };
    // No part ends inside a character.
    for (const std::string& part : parts) {
        NUMLET_FUZZ_CHECK(numlet::platform::TextLength(part.c_str()) == part.size());
    }
    // Within the work areas, the parts joined give back the name as the code
    // page reads it.
    const std::string read = name.substr(0, numlet::platform::TextLength(name.c_str()));
    if (read.size() <= 1030) NUMLET_FUZZ_CHECK(parts[0] + parts[1] + parts[2] == read);
}

struct Object final : IShortenNameObject, IShortenNameStyle {
    std::optional<std::string> name, alternative, level1, level2, level3, parent, owner, suffix;
    bool hasLevels, ownerFirst, preferAlternative;

    IShortenNameStyle* GetNameStyle() override { return this; }
    const char* GetName() override { return Pointer(name); }
    const char* GetLevel2Name() override { return Pointer(level2); }
    const char* GetParentName() override { return Pointer(parent); }
    const char* GetLevel1Name() override { return Pointer(level1); }
    const char* GetLevel3Name() override { return Pointer(level3); }
    const char* GetAlternativeName() override { return Pointer(alternative); }
    const char* GetOwnerName() override { return Pointer(owner); }
    const char* GetSuffix(int, int) override { return Pointer(suffix); }
    bool HasLevels() override { return hasLevels; }
    bool IsOwnerFirst() override { return ownerFirst; }
    bool PreferAlternativeName() override { return preferAlternative; }
};

// The whole composition, without a budget.
std::string Compose(const Object& o, int flags)
{
    auto present = [](const std::optional<std::string>& p) { return p && !p->empty(); };
    auto with = [&](const std::optional<std::string>& p, const char* separator) {
        return present(p) ? *p + separator : std::string();
    };
    const bool alternative = (flags & XN_NO_ALTERNATIVE) == 0 && o.preferAlternative;
    const std::optional<std::string>& name = alternative ? o.alternative : o.name;
    std::string text;
    if (o.hasLevels) {
        if (flags & XN_LEVEL1) text += with(o.level1, ".");
        if (flags & XN_LEVELS_LEVEL2) text += with(o.level2, ".");
        if (flags & XN_LEVEL3) text += with(o.level3, ".");
        if (flags & XN_LEVELS_PARENT) text += with(o.parent, ".");
    } else {
        if (o.ownerFirst) text += with(o.owner, "@");
        if (flags & XN_LEVEL2) text += with(o.level2, ".");
        if (flags & XN_PARENT) text += with(o.parent, ".");
    }
    const std::string written = name ? *name : std::string();
    text += (flags & XN_QUOTE) ? "'" + written + "'" : written;
    if (o.suffix) text += *o.suffix;
    if (!o.hasLevels && !o.ownerFirst && present(o.owner)) text += "@" + *o.owner;
    return text;
}

void Extend(Input& in, bool singleByte)
{
    const int flags = static_cast<int>(static_cast<std::uint32_t>(in.Unsigned(4)));
    const unsigned size = static_cast<unsigned>(in.Unsigned(2));
    Object o;
    const std::uint8_t answers = in.Byte();
    o.hasLevels = (answers & 1) != 0;
    o.ownerFirst = (answers & 2) != 0;
    o.preferAlternative = (answers & 4) != 0;
    for (auto* piece : {&o.name, &o.alternative, &o.level1, &o.level2, &o.level3, &o.parent, &o.owner, &o.suffix}) {
        *piece = Text(in);
    }

    ExactBuffer out(static_cast<std::size_t>(size) + 1);
    NUMLET_FUZZ_CHECK(BuildExtendedObjectName(&o, flags, out.data(), size, 0, 0) == out.data());
    const std::size_t length = out.TextLength();
    NUMLET_FUZZ_CHECK(length <= size);
    // In a single-byte code page the text is the composition cut at the
    // budget.
    if (singleByte) {
        const std::string full = Compose(o, flags);
        NUMLET_FUZZ_CHECK(std::string(out.data(), length) == full.substr(0, size));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int kPages[] = {0, 932, 936, 949, 950};
    Input in(data, size);
    const std::uint8_t control = in.Byte();
    const int page = kPages[(control & 7) % 5];
    SetMultibyteCodePage(page);
    if (control & 8) {
        Extend(in, page == 0);
    } else {
        Split(in);
    }
    return 0;
}
