// Multibyte characters of the selected code page (numlet/CodePage.h).
//
// A character is one byte, or a lead byte followed by its trail byte. The
// terminator is a one-byte character, and nothing here reads, copies or
// steps past it.
//
// Malformed text: a lead byte directly followed by the terminator has no
// trail byte. It is read as the end of the text, like the terminator
// itself: it has length 1, CopyChar writes a terminator for it, NextChar
// stays on it, and SpanToSet, TextLength and CompareBytes end there. Copies
// therefore drop it, and a text built from such copies never ends in a
// lead byte that would pair with whatever is written after it.
//
// The free functions read the selection on every call. A routine that
// makes many steps takes SelectedCodePage() once and uses its members, so
// that all its steps see one page even while another thread selects a new
// one.
#ifndef NUMLET_PLATFORM_MULTIBYTE_H
#define NUMLET_PLATFORM_MULTIBYTE_H

#include <cstddef>

namespace numlet::platform {

// The lead bytes of one code page and the character operations on them.
struct CodePage {
    int number;
    bool anyLead; // false: every character is one byte
    bool lead[256];

    bool IsLead(unsigned char byte) const { return lead[byte]; }
    // Whether `p` is at the end of its text: the terminator, or a lead byte
    // with the terminator where its trail byte should be.
    bool AtEnd(const char* p) const
    {
        return p[0] == '\0' || (IsLead(static_cast<unsigned char>(p[0])) && p[1] == '\0');
    }
    std::size_t CharLength(const char* p) const
    {
        return IsLead(static_cast<unsigned char>(p[0])) && p[1] != '\0' ? 2 : 1;
    }
    const char* Next(const char* p) const { return AtEnd(p) ? p : p + CharLength(p); }
    char* Next(char* p) const { return AtEnd(p) ? p : p + CharLength(p); }
    void CopyChar(char* destination, const char* source) const
    {
        if (AtEnd(source)) {
            destination[0] = '\0';
            return;
        }
        destination[0] = source[0];
        if (IsLead(static_cast<unsigned char>(source[0]))) destination[1] = source[1];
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
    bool InDoubleBytes(const char* p) const;

    const CodePage& page_;
    const char* set_;
    bool anyDouble_ = false;
    bool single_[256] = {};
};

// The code page with this number; null for one we do not know. Code pages
// are never freed.
const CodePage* FindCodePage(int number);

// Selects a code page by number; false, with the selection kept, for one
// we do not know. (MultibyteSelection_*.cpp: the library's own selection,
// or on Windows the run-time's multibyte code page.)
bool SelectCodePage(int number);
// The selected code page (the single-byte one until another is selected).
// Code pages are never freed, so the reference stays valid.
const CodePage& SelectedCodePage();

// Whether `byte` is a lead byte (_ismbblead).
bool IsLeadByte(unsigned char byte);
// Byte length of the character at `p`: 2 for a lead byte with its trail
// byte, else 1 (_mbclen).
std::size_t CharLength(const char* p);
// Copies the character at `source` to `destination`: its one or two bytes,
// or a terminator at the end of the text (_mbccpy).
void CopyChar(char* destination, const char* source);
// The next character's position; `p` itself at the end of the text
// (_mbsinc).
const char* NextChar(const char* p);
// The position after the first `count` characters, or the end of the text
// when it has fewer (_mbsninc).
const char* NextChars(const char* p, std::size_t count);
// Byte index of the first character of `text` that is one of the
// characters of `set`, whole characters compared; the text's length when
// none is (_mbscspn).
std::size_t SpanToSet(const char* text, const char* set);
// Byte length of `text` up to its end.
std::size_t TextLength(const char* text);
// Compares the first `count` bytes of two texts, stopping at their end:
// 0 when equal, else negative or positive as for strncmp (_mbsnbcmp).
int CompareBytes(const char* a, const char* b, std::size_t count);

inline char* NextChar(char* p)
{
    return const_cast<char*>(NextChar(static_cast<const char*>(p)));
}

inline char* NextChars(char* p, std::size_t count)
{
    return const_cast<char*>(NextChars(static_cast<const char*>(p), count));
}

} // namespace numlet::platform

#endif
