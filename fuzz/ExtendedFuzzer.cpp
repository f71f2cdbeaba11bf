// BuildExtendedObjectName with an object host whose pieces come from the
// input, against the composition model below, into exactly size + 1 bytes.
//
// Input: control byte (bits 0-1 code page, bit 2 HasLevels, bit 3
// IsOwnerFirst, bit 4 PreferAlternativeName), a byte whose bits make the
// pieces null (name, level 2, parent, level 1, level 3, alternative, owner,
// suffix), flags, suffixParam1 and suffixParam2 (Input::Int each), size (2
// bytes, % 4200), then the eight pieces separated by 0xFF 0x00 pairs.
#include "NameText.h"

#include "Numlet.h"

#include <algorithm>

using namespace numlet::fuzz;

namespace {

// The order is part of the input encoding: a piece's value is both its bit in the null mask and
// its place among the separated texts. Bit 3, for example, makes level 1 null. Reordering the
// entries changes what existing inputs mean.
enum Piece { kName, kLevel2, kParent, kLevel1, kLevel3, kAlternative, kOwner, kSuffix, kPieces };

class FuzzedStyle final : public IShortenNameStyle {
public:
    bool IsOwnerFirst() override { return ownerFirst; }
    // The comma expression counts the call before it answers. The model reads the field directly,
    // so the count holds only the export's own questions.
    bool PreferAlternativeName() override { return ++preferAsked, preferAlternative; }
    bool ownerFirst = false, preferAlternative = false;
    int preferAsked = 0;
};

class FuzzedObject final : public IShortenNameObject {
public:
    IShortenNameStyle* GetNameStyle() override { return &style; }
    const char* GetName() override { return Get(kName); }
    const char* GetLevel2Name() override { return Get(kLevel2); }
    const char* GetParentName() override { return Get(kParent); }
    const char* GetLevel1Name() override { return Get(kLevel1); }
    const char* GetLevel3Name() override { return Get(kLevel3); }
    const char* GetAlternativeName() override { return Get(kAlternative); }
    const char* GetOwnerName() override { return Get(kOwner); }
    const char* GetSuffix(int p1, int p2) override
    {
        // Both parameters must arrive unchanged and in order. The model goes through Get(kSuffix)
        // and so skips this check.
        NUMLET_FUZZ_CHECK(p1 == param1 && p2 == param2);
        return Get(kSuffix);
    }
    bool HasLevels() override { return hasLevels; }

    const char* Get(Piece p) { return texts[p] ? texts[p].get() : nullptr; }

    FuzzedStyle style;
    std::unique_ptr<char[]> texts[kPieces];
    bool hasLevels = false;
    int param1 = 0, param2 = 0;
};

// The composition: every piece through one shared budget, a character
// written only when it fits whole, a piece dropped from its first character
// that does not fit.
class Composer {
public:
    Composer(const NameModel& model, unsigned size) : model_(model), remaining_(static_cast<int>(size)) {}

    void Write(const char* piece)
    {
        if (piece == nullptr) return;
        // The budget is charged for the readable form, not the raw piece. With 5 bytes, "abc", "."
        // and "xyz" leave 2, 1 and 0 and give "abc.x". A cut piece doesn't end the composition: a
        // later, shorter one may still use the bytes left. The clamp keeps a negative rest from
        // turning into a huge size_t.
        const std::string cut = model_.Cut(model_.Readable(piece), static_cast<std::size_t>(std::max(remaining_, 0)));
        text += cut;
        remaining_ -= static_cast<int>(cut.size());
    }

    std::string text;

private:
    const NameModel& model_;
    int remaining_;
};

// Null and empty count the same, so neither leaves a stray separator behind.
bool Present(const char* s) { return s != nullptr && s[0] != '\0'; }

std::string ComposeByModel(const NameModel& model, FuzzedObject& o, int flags, unsigned size)
{
    const char* owner = o.Get(kOwner);
    const char* suffix = o.Get(kSuffix);
    // There is no fallback: a chosen alternative that is null leaves the name out, even when the
    // ordinary name has text.
    const bool alternative = (flags & XN_NO_ALTERNATIVE) == 0 && o.style.preferAlternative;
    const char* name = alternative ? o.Get(kAlternative) : o.Get(kName);
    const char *level1 = nullptr, *level2 = nullptr, *level3 = nullptr, *parent = nullptr;
    // Level 2 and the parent answer to different flags in the two modes. Levels 1 and 3 stay null
    // without levels.
    if (o.hasLevels) {
        if (flags & XN_LEVEL1) level1 = o.Get(kLevel1);
        if (flags & XN_LEVELS_LEVEL2) level2 = o.Get(kLevel2);
        if (flags & XN_LEVEL3) level3 = o.Get(kLevel3);
        if (flags & XN_LEVELS_PARENT) parent = o.Get(kParent);
    } else {
        if (flags & XN_LEVEL2) level2 = o.Get(kLevel2);
        if (flags & XN_PARENT) parent = o.Get(kParent);
    }
    Composer c(model, size);
    if (o.hasLevels) {
        for (const char* level : {level1, level2, level3})
            if (Present(level)) {
                c.Write(level);
                c.Write(".");
            }
    } else {
        if (Present(owner) && o.style.ownerFirst) {
            c.Write(owner);
            c.Write("@");
        }
        if (Present(level2)) {
            c.Write(level2);
            c.Write(".");
        }
    }
    if (Present(parent)) {
        c.Write(parent);
        c.Write(".");
    }
    // The quotes don't depend on the name: a null or empty one gives ''. The closing quote draws
    // on the same budget, so at size 4 the name abc loses it.
    if (flags & XN_QUOTE) {
        c.Write("'");
        c.Write(name);
        c.Write("'");
    } else {
        c.Write(name);
    }
    if (Present(suffix)) c.Write(suffix);
    // The owner appears at most once, as "joe@t" or "t@joe", and not at all with levels. No flag
    // governs it.
    if (Present(owner) && !o.hasLevels && !o.style.ownerFirst) {
        c.Write("@");
        c.Write(owner);
    }
    return c.text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NameRun run(data, size);
    const std::uint8_t nulls = run.in.Byte();
    const int flags = run.in.Int();
    FuzzedObject object;
    object.hasLevels = (run.control & 4) != 0;
    object.style.ownerFirst = (run.control & 8) != 0;
    object.style.preferAlternative = (run.control & 16) != 0;
    object.param1 = run.in.Int();
    object.param2 = run.in.Int();
    const unsigned outSize = static_cast<unsigned>(run.in.Unsigned(2) % 4200);
    const std::string rest = run.in.Rest();
    std::size_t start = 0;
    for (int p = 0; p < kPieces; ++p) {
        // The separator needs its explicit length, since a plain C string would end before its
        // zero byte. A start past the end means the input is used up; the remaining pieces are
        // then empty, not null.
        const std::size_t at = start > rest.size() ? std::string::npos : rest.find(std::string("\xff\0", 2), start);
        const std::string piece = start > rest.size() ? std::string() : rest.substr(start, at == std::string::npos ? std::string::npos : at - start);
        // For "ab", the separator and "c" (5 bytes), start goes from 0 to 4 and then to 6, which
        // is past the end.
        start = at == std::string::npos ? rest.size() + 1 : at + 2;
        if ((nulls >> p & 1) == 0) object.texts[p] = ExactText(piece);
    }

    // The extra byte holds the terminator, so size 0 still has room for an empty text.
    ExactBuffer out(std::size_t{outSize} + 1);
    const char* result = BuildExtendedObjectName(&object, flags, out.data(), outSize, object.param1, object.param2);
    NUMLET_FUZZ_CHECK(result == out.data());
    NUMLET_FUZZ_CHECK(out.TextLength() <= outSize);
    NUMLET_FUZZ_CHECK(run.model.WholeCharacters(out.data()));
    NUMLET_FUZZ_CHECK(ComposeByModel(run.model, object, flags, outSize) == out.data());
    // The preference must be asked exactly once, or not at all when the flag rules the alternative
    // out.
    NUMLET_FUZZ_CHECK(object.style.preferAsked == ((flags & XN_NO_ALTERNATIVE) ? 0 : 1));
    return 0;
}
