/*
 * Steps through, measures, searches and compares text whose characters take one or two bytes. A
 * constant table tells which bytes are lead bytes in each code page. The CodePage members work on
 * one such page, and the free functions run them on the page selected at the time of the call.
 * Searches go through a CharacterSet, which splits the set into a byte table and a scan for
 * double-byte characters.
 */
#include "platform/Multibyte.h"

#include "numlet/CodePage.h"

namespace numlet::platform {
namespace {

// Marks two inclusive ranges of lead bytes. A range whose start is above its end, such as 1 to 0,
// is empty, which is how page 0 gets no lead bytes at all.
constexpr CodePage MakeCodePage(int number, int from1, int to1, int from2, int to2)
{
    CodePage page{number, false, {}};
    for (int b = 0; b < 256; ++b) {
        page.lead[b] = (b >= from1 && b <= to1) || (b >= from2 && b <= to2);
        page.anyLead = page.anyLead || page.lead[b];
    }
    return page;
}

constexpr CodePage kCodePages[] = {
    MakeCodePage(0, 1, 0, 1, 0),
    MakeCodePage(932, 0x81, 0x9F, 0xE0, 0xFC),
    MakeCodePage(936, 0x81, 0xFE, 1, 0),
    MakeCodePage(949, 0x81, 0xFE, 1, 0),
    MakeCodePage(950, 0x81, 0xFE, 1, 0),
};

} // namespace

const char* CodePage::NextN(const char* p, std::size_t count) const
{
    // The end is tested before each step, so a count larger than the text stops at its end.
    for (; count > 0 && !AtEnd(p); --count) p += CharLength(p);
    return p;
}

std::size_t CodePage::Span(const char* text, const char* set) const
{
    return CharacterSet(*this, set).Span(text);
}

// Keeps a reference to the page and the pointer to the set without copying them, so both must
// outlive this object.
CharacterSet::CharacterSet(const CodePage& page, const char* set) : page_(page), set_(set)
{
    // Single-byte characters go into the table; double-byte ones are
    // compared in place.
    for (const char* s = set; !page.AtEnd(s); s = page.Next(s)) {
        if (page.CharLength(s) == 1) {
            single_[static_cast<unsigned char>(s[0])] = true;
        } else {
            anyDouble_ = true;
        }
    }
}

// Steps by whole characters, so a trail byte never matches a single-byte member: in page 932 the
// pair 0x83 0x5C is passed over when the set holds only 0x5C.
std::size_t CharacterSet::Span(const char* text) const
{
    const char* p = text;
    for (; !page_.AtEnd(p); p = page_.Next(p)) {
        if (page_.CharLength(p) == 1) {
            if (single_[static_cast<unsigned char>(p[0])]) break;
        } else if (anyDouble_ && InDoubleBytes(p)) {
            break;
        }
    }
    return static_cast<std::size_t>(p - text);
}

bool CharacterSet::InDoubleBytes(const char* p) const
{
    for (const char* s = set_; !page_.AtEnd(s); s = page_.Next(s)) {
        if (page_.CharLength(s) == 2 && s[0] == p[0] && s[1] == p[1]) return true;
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
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (i == nextA) {
            // A lead byte without its trail byte counts as the terminator: in page 932, "A"
            // followed by a lone 0x81 compares equal to "A".
            if (AtEnd(a + i)) ca = 0;
            nextA = i + CharLength(a + i);
        }
        if (i == nextB) {
            if (AtEnd(b + i)) cb = 0;
            nextB = i + CharLength(b + i);
        }
        if (ca != cb) return ca < cb ? -1 : 1;
        // Both bytes are equal here, so a zero means that both texts end at this position.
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

bool IsLeadByte(unsigned char byte)
{
    return SelectedCodePage().IsLead(byte);
}

std::size_t CharLength(const char* p)
{
    return SelectedCodePage().CharLength(p);
}

void CopyChar(char* destination, const char* source)
{
    SelectedCodePage().CopyChar(destination, source);
}

const char* NextChar(const char* p)
{
    return SelectedCodePage().Next(p);
}

const char* NextChars(const char* p, std::size_t count)
{
    return SelectedCodePage().NextN(p, count);
}

std::size_t SpanToSet(const char* text, const char* set)
{
    return SelectedCodePage().Span(text, set);
}

std::size_t TextLength(const char* text)
{
    return SelectedCodePage().Length(text);
}

int CompareBytes(const char* a, const char* b, std::size_t count)
{
    return SelectedCodePage().Compare(a, b, count);
}

} // namespace numlet::platform

int SetMultibyteCodePage(int codePage)
{
    return numlet::platform::SelectCodePage(codePage) ? 0 : NUMLET_CODE_PAGE_ERROR;
}

int GetMultibyteCodePage()
{
    return numlet::platform::SelectedCodePage().number;
}
