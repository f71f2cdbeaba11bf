// BuildExtendedObjectName: a qualified name composed from the pieces that
// the host's object reports, written under one shared budget.
#include "Numlet.h"
#include "names/BoundedText.h"
#include "names/PageEntries.h"
#include "platform/CodePageSelection.h"
#include "text/Multibyte.h"

#include <climits>

namespace {

bool Present(const char* piece)
{
    return piece != nullptr && piece[0] != '\0';
}

// Appends pieces at the end of the text under the shared budget.
class Composer {
public:
    // The budget is an int, so a larger size is capped: 3000000000 would otherwise turn negative
    // in a 32-bit int. The page is held by reference and must outlive the composer.
    Composer(const numlet::text::CodePage& page, char* out, unsigned size)
        : page_(page), end_(out), budget_(size > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(size))
    {
        // Leaves a terminated empty text if nothing is appended. The byte is written whatever the
        // size, so even a size of 0 needs room for it.
        out[0] = '\0';
    }
    void Write(const char* piece)
    {
        end_ = numlet::names::BudgetedCopy(page_, end_, piece, &budget_);
    }
    // A present piece and the separator after it.
    void WriteWith(const char* piece, const char* separator)
    {
        if (!Present(piece)) return;
        Write(piece);
        Write(separator);
    }

private:
    const numlet::text::CodePage& page_;
    char* end_;
    int budget_;
};

} // namespace

namespace numlet::names {

const char* ExtendName(const text::CodePage& page, IShortenNameObject* object, int flags,
                       char* out, unsigned size, int suffixParam1, int suffixParam2)
{
    if (out == nullptr) return nullptr;
    if (object == nullptr) {
        out[0] = '\0';
        return out;
    }

    // The pieces, in the order the host's getters are asked for them.
    IShortenNameStyle* style = object->GetNameStyle();
    // The pointers from this and the later getters are kept, not copied, until the writing below,
    // so a host that reuses one buffer for several getters would mix up the pieces.
    const char* owner = object->GetOwnerName();
    const char* suffix = object->GetSuffix(suffixParam1, suffixParam2);
    const bool alternative =
        (flags & XN_NO_ALTERNATIVE) == 0 && style != nullptr && style->PreferAlternativeName();
    const char* name = alternative ? object->GetAlternativeName() : object->GetName();
    const char* level1 = nullptr;
    const char* level2 = nullptr;
    const char* level3 = nullptr;
    const char* parent = nullptr;
    if (object->HasLevels()) {
        if (flags & XN_LEVEL1) level1 = object->GetLevel1Name();
        if (flags & XN_LEVELS_LEVEL2) level2 = object->GetLevel2Name();
        if (flags & XN_LEVEL3) level3 = object->GetLevel3Name();
        if (flags & XN_LEVELS_PARENT) parent = object->GetParentName();
    } else {
        // Without levels, the second level and the parent answer to flags of their own, and the
        // first and third levels are not asked for.
        if (flags & XN_LEVEL2) level2 = object->GetLevel2Name();
        if (flags & XN_PARENT) parent = object->GetParentName();
    }
    // Asked at most twice, before and after the name, and only for a present owner without levels.
    // The answers must agree: yes then no writes the owner twice, no then yes drops it.
    auto ownerFirst = [style] { return style != nullptr && style->IsOwnerFirst(); };

    Composer text(page, out, size);
    if (object->HasLevels()) {
        text.WriteWith(level1, ".");
        text.WriteWith(level2, ".");
        text.WriteWith(level3, ".");
    } else {
        if (Present(owner) && ownerFirst()) text.WriteWith(owner, "@");
        text.WriteWith(level2, ".");
    }
    text.WriteWith(parent, ".");
    if (flags & XN_QUOTE) {
        text.Write("'");
        text.Write(name);
        text.Write("'");
    } else {
        text.Write(name);
    }
    text.Write(suffix);
    if (Present(owner) && !object->HasLevels() && !ownerFirst()) {
        text.Write("@");
        text.Write(owner);
    }
    return out;
}

} // namespace numlet::names

const char* BuildExtendedObjectName(IShortenNameObject* object, int flags, char* out, unsigned size,
                                    int suffixParam1, int suffixParam2)
{
    // One page for every piece.
    return numlet::names::ExtendName(numlet::platform::SelectedCodePage(), object, flags, out,
                                     size, suffixParam1, suffixParam2);
}
