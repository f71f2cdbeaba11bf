/*
 * Builds the code-page tables at compile time and implements the walks that need more than one
 * step. Searches and comparisons move by CharLength and stop at AtEnd, so a trail byte is not
 * mistaken for a character of its own. CharacterSet splits a set into a byte table and a slower
 * rescan for longer characters.
 */
#include "text/Multibyte.h"

#include "numlet/CodePage.h"

namespace numlet::text {
namespace {

// A range that starts above its end, such as 1 to 0, matches no byte; page 0 has two of these, so
// its anyLead stays false.
constexpr CodePage MakeCodePage(int number, int from1, int to1, int from2, int to2,
                                bool utf8 = false)
{
    CodePage page{number, false, utf8, {}};
    for (int b = 0; b < 256; ++b) {
        page.lead[b] = (b >= from1 && b <= to1) || (b >= from2 && b <= to2);
        page.anyLead = page.anyLead || page.lead[b];
    }
    return page;
}

// Page 0 must stay here: callers dereference FindCodePage(0) without a null check.
constexpr CodePage kCodePages[] = {
    MakeCodePage(0, 1, 0, 1, 0),
    MakeCodePage(932, 0x81, 0x9F, 0xE0, 0xFC),
    MakeCodePage(936, 0x81, 0xFE, 1, 0),
    MakeCodePage(949, 0x81, 0xFE, 1, 0),
    MakeCodePage(950, 0x81, 0xFE, 1, 0),
    MakeCodePage(kUtf8CodePage, 0xC2, 0xF4, 1, 0, true),
};

} // namespace

const char* CodePage::NextN(const char* p, std::size_t count) const
{
    for (; count > 0 && !AtEnd(p); --count) p += CharLength(p);
    return p;
}

std::size_t CodePage::Span(const char* text, const char* set) const
{
    return CharacterSet(*this, set).Span(text);
}

// The page and the set's text are referred to, not copied, so both must outlive this object.
CharacterSet::CharacterSet(const CodePage& page, const char* set) : page_(page), set_(set)
{
    // One-byte characters go into the table; longer ones are compared in
    // place, whole.
    for (const char* s = set; !page.AtEnd(s); s = page.Next(s)) {
        if (page.CharLength(s) == 1) {
            single_[static_cast<unsigned char>(s[0])] = true;
        } else {
            anyLonger_ = true;
        }
    }
}

std::size_t CharacterSet::Span(const char* text) const
{
    const char* p = text;
    while (!page_.AtEnd(p)) {
        const std::size_t length = page_.CharLength(p);
        if (length == 1) {
            if (single_[static_cast<unsigned char>(p[0])]) break;
        } else if (anyLonger_ && InLongerCharacters(p, length)) {
            break;
        }
        p += length;
    }
    return static_cast<std::size_t>(p - text);
}

bool CharacterSet::InLongerCharacters(const char* p, std::size_t length) const
{
    for (const char* s = set_; !page_.AtEnd(s); s = page_.Next(s)) {
        // Equal lengths are checked first, which keeps memcmp inside both characters.
        if (page_.CharLength(s) == length && std::memcmp(s, p, length) == 0) return true;
    }
    return false;
}

std::size_t CodePage::Length(const char* text) const
{
    const char* p = text;
    while (!AtEnd(p)) p += CharLength(p);
    return static_cast<std::size_t>(p - text);
}

int CodePage::Compare(const char* a, const char* b, std::size_t count) const
{
    // Bytes are compared one by one; each text's character boundaries are
    // followed to see where it ends.
    std::size_t nextA = 0;
    std::size_t nextB = 0;
    // The end test applies only where a character starts. In page 932, bytes 81 81 00 are one
    // character and then the end: at index 1 nextA is 2, so the second 81 is compared as a trail
    // byte and not taken for a lead byte cut short.
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (i == nextA) {
            if (AtEnd(a + i)) ca = 0;
            nextA = i + CharLength(a + i);
        }
        if (i == nextB) {
            if (AtEnd(b + i)) cb = 0;
            nextB = i + CharLength(b + i);
        }
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
    return 0;
}

const CodePage* FindCodePage(int number)
{
    for (const CodePage& page : kCodePages) {
        if (page.number == number) return &page;
    }
    return nullptr;
}

} // namespace numlet::text
