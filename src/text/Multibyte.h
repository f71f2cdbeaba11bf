// Multibyte characters of the selected code page (numlet/CodePage.h).
//
// In the single-byte and double-byte pages a character is one byte, or a
// lead byte followed by its trail byte. In UTF-8 (65001) it is one
// well-formed sequence of one to four bytes, or any other byte on its own
// (text/Utf8.h). The terminator is a one-byte character, and nothing
// here reads, copies or steps past it.
//
// Malformed double-byte text: a lead byte directly followed by the
// terminator has no trail byte. It is read as the end of the text, like the
// terminator itself: it has length 1, CopyChar writes a terminator for it,
// NextChar stays on it, and SpanToSet, TextLength and CompareBytes end
// there. Copies therefore drop it, and a text built from such copies never
// ends in a lead byte that would pair with whatever is written after it.
// UTF-8 has no malformed text: a sequence cut short by the terminator is
// read as one-byte characters, which copies keep.
//
// A routine that makes many steps takes the selected page once
// (platform/CodePageSelection.h) and uses its members, so that all its
// steps see one page even while another thread selects a new one.
#ifndef NUMLET_TEXT_MULTIBYTE_H
#define NUMLET_TEXT_MULTIBYTE_H

#include "text/Utf8.h"

#include <cstddef>
#include <cstring>

namespace numlet::text {

// The lead bytes of one code page and the character operations on them.
struct CodePage {
    int number;
    bool anyLead; // false: every character is one byte
    bool utf8;    // characters are UTF-8 sequences; `lead` marks C2 to F4
    bool lead[256];

    // Whether the byte may begin a character of more than one byte.
    bool IsLead(unsigned char byte) const { return lead[byte]; }
    // Whether `p` is at the end of its text: the terminator, or in a
    // double-byte page a lead byte with the terminator where its trail byte
    // should be.
    bool AtEnd(const char* p) const
    {
        return p[0] == '\0' ||
               (!utf8 && IsLead(static_cast<unsigned char>(p[0])) && p[1] == '\0');
    }
    std::size_t CharLength(const char* p) const
    {
        if (utf8) return Utf8SequenceLength(p);
        return IsLead(static_cast<unsigned char>(p[0])) && p[1] != '\0' ? 2 : 1;
    }
    // Length of the character at `p` among `available` bytes that need not
    // end in a terminator (at least 1): a character that does not lie whole
    // within them counts as its first byte, as does a lead byte that is the
    // last byte.
    std::size_t CharLengthWithin(const char* p, std::size_t available) const
    {
        if (utf8) return Utf8SequenceLength(p, available);
        return IsLead(static_cast<unsigned char>(p[0])) && available >= 2 ? 2 : 1;
    }
    const char* Next(const char* p) const { return AtEnd(p) ? p : p + CharLength(p); }
    char* Next(char* p) const { return AtEnd(p) ? p : p + CharLength(p); }
    void CopyChar(char* destination, const char* source) const
    {
        if (AtEnd(source)) {
            destination[0] = '\0';
            return;
        }
        std::memcpy(destination, source, CharLength(source));
    }
    const char* NextN(const char* p, std::size_t count) const;
    std::size_t Span(const char* text, const char* set) const;
    std::size_t Length(const char* text) const;
    int Compare(const char* a, const char* b, std::size_t count) const;
};

// A set of characters prepared for repeated searches in one code page.
class CharacterSet {
public:
    CharacterSet(const CodePage& page, const char* set);
    // Byte index of the first character of `text` in the set, or the
    // text's length (CodePage::Span).
    std::size_t Span(const char* text) const;

private:
    bool InLongerCharacters(const char* p, std::size_t length) const;

    const CodePage& page_;
    const char* set_;
    bool anyLonger_ = false;
    bool single_[256] = {};
};

// The code page with this number; null for one we do not know. Code pages
// are never freed.
const CodePage* FindCodePage(int number);

} // namespace numlet::text

#endif
