// An independent model of multibyte name texts for the name targets: which
// bytes lead under each code page, where characters begin, and the checks
// on texts the name functions leave.
#ifndef NUMLET_FUZZ_NAMETEXT_H
#define NUMLET_FUZZ_NAMETEXT_H

#include "FuzzInput.h"

#include "numlet/CodePage.h"

#include <set>
#include <string>
#include <vector>

namespace numlet::fuzz {

// The code pages a name input can select, by its low two bits (936, 949
// and 950 have the same lead bytes; 950 stands for them).
inline int PickCodePage(std::uint8_t bits)
{
    static const int pages[] = {NUMLET_CODE_PAGE_SINGLE_BYTE, 932, 950, NUMLET_CODE_PAGE_UTF8};
    return pages[bits & 3];
}

// Length of the UTF-8 character at s[i], the text ending at `end`: the
// sequence decoded and its code point checked against the shortest form,
// the surrogates and U+10FFFF; 1 for a byte that begins no such sequence.
inline std::size_t Utf8Length(const std::string& s, std::size_t i, std::size_t end)
{
    const unsigned char b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if ((b & 0xE0) == 0xC0) { n = 2; cp = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { n = 3; cp = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { n = 4; cp = b & 0x07; }
    else return 1;
    if (i + n > end) return 1;
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 1;
        cp = cp << 6 | (c & 0x3F);
    }
    static const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < shortest[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 1;
    return n;
}

class NameModel {
public:
    explicit NameModel(int codePage) : codePage_(codePage) {}

    bool Utf8() const { return codePage_ == NUMLET_CODE_PAGE_UTF8; }

    bool IsLead(unsigned char b) const
    {
        switch (codePage_) {
        case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        case 936:
        case 949:
        case 950: return b >= 0x81 && b <= 0xFE;
        default: return false;
        }
    }

    // Length of the character at s[offset] of a readable text.
    std::size_t CharAt(const std::string& s, std::size_t offset) const
    {
        if (Utf8()) return Utf8Length(s, offset, s.size());
        return IsLead(static_cast<unsigned char>(s[offset])) && offset + 1 < s.size() ? 2 : 1;
    }

    // The text as the name functions read it: up to the terminator, or up
    // to a lead byte that has no trail byte (UTF-8: up to the terminator).
    std::string Readable(const char* s) const
    {
        if (Utf8()) return std::string(s);
        std::size_t i = 0;
        while (s[i] != '\0') {
            if (IsLead(static_cast<unsigned char>(s[i]))) {
                if (s[i + 1] == '\0') break;
                i += 2;
            } else {
                ++i;
            }
        }
        return std::string(s, i);
    }

    // Start offsets of the characters of a readable text, and its length.
    std::vector<std::size_t> Boundaries(const std::string& s) const
    {
        std::vector<std::size_t> b;
        std::size_t i = 0;
        while (i < s.size()) {
            b.push_back(i);
            i += CharAt(s, i);
        }
        b.push_back(s.size());
        return b;
    }

    bool IsBoundary(const std::string& s, std::size_t offset) const
    {
        for (std::size_t b : Boundaries(s))
            if (b == offset) return true;
        return false;
    }

    // The longest run of whole characters of `s` within `budget` bytes.
    std::string Cut(const std::string& s, std::size_t budget) const
    {
        std::size_t end = 0;
        for (std::size_t b : Boundaries(s))
            if (b <= budget) end = b;
        return s.substr(0, end);
    }

    // A part left by a name function: whole characters only, so it does
    // not end in a lead byte whose trail byte was cut off. (Every UTF-8
    // text is whole characters; CharactersFrom shows a cut sequence there.)
    bool WholeCharacters(const std::string& s) const
    {
        if (Utf8()) return true;
        std::size_t i = 0;
        while (i < s.size()) {
            if (IsLead(static_cast<unsigned char>(s[i]))) {
                if (i + 1 >= s.size()) return false;
                i += 2;
            } else {
                ++i;
            }
        }
        return true;
    }

    // Offsets of the characters of `text` that are characters of `set`,
    // at most the first 1030 (both texts readable).
    std::vector<std::size_t> Separators(const std::string& text, const std::string& set) const
    {
        std::vector<std::string> chars;
        const auto sb = Boundaries(set);
        for (std::size_t i = 0; i + 1 < sb.size(); ++i) chars.push_back(set.substr(sb[i], sb[i + 1] - sb[i]));
        std::vector<std::size_t> found;
        const auto b = Boundaries(text);
        for (std::size_t i = 0; i + 1 < b.size() && found.size() < 1030; ++i) {
            const std::string c = text.substr(b[i], b[i + 1] - b[i]);
            for (const std::string& sep : chars)
                if (sep == c) {
                    found.push_back(b[i]);
                    break;
                }
        }
        return found;
    }

    // The N-th separator from the start or the end; npos when there is none.
    std::size_t Find(const std::string& text, const std::string& set, unsigned n, bool fromEnd) const
    {
        const auto found = Separators(text, set);
        if (n == 0 || n > found.size()) return std::string::npos;
        return fromEnd ? found[found.size() - n] : found[n - 1];
    }

    // Whether every character of `out` is a character of `source` or of
    // "...": a sequence cut by a name function leaves a lone byte that the
    // source (read by characters) does not have.
    bool CharactersFrom(const std::string& out, const std::string& source) const
    {
        std::set<std::string> known{"."};
        const auto sb = Boundaries(source);
        for (std::size_t i = 0; i + 1 < sb.size(); ++i) known.insert(source.substr(sb[i], sb[i + 1] - sb[i]));
        const auto ob = Boundaries(out);
        for (std::size_t i = 0; i + 1 < ob.size(); ++i) {
            if (known.count(out.substr(ob[i], ob[i + 1] - ob[i])) == 0) return false;
        }
        return true;
    }

    // The prefix and suffix steps of a split, on readable texts.
    void SplitPrefix(std::string& prefix, std::string& middle, const std::string& set, unsigned n) const
    {
        prefix = Cut(middle, 1030);
        const std::size_t at = Find(prefix, set, n, false);
        if (at == std::string::npos) {
            middle.clear();
            return;
        }
        const std::size_t end = at + CharAt(prefix, at);
        middle = Cut(prefix.substr(end), 1030);
        prefix.resize(end);
    }

    void SplitSuffix(std::string& suffix, std::string& middle, const std::string& set, unsigned n) const
    {
        const std::size_t at = Find(middle, set, n, true);
        if (at == std::string::npos) {
            suffix = Cut(middle, 1030);
            middle.clear();
            return;
        }
        suffix = Cut(middle.substr(at), 1030);
        middle.resize(at);
    }

private:
    int codePage_;
};

// A text allocated at exactly its bytes: `bytes` and a terminator, or, when
// `bytes` holds a NUL, whatever follows it as well.
inline std::unique_ptr<char[]> ExactText(const std::string& bytes)
{
    std::unique_ptr<char[]> text(new char[bytes.size() + 1]);
    std::memcpy(text.get(), bytes.data(), bytes.size());
    text[bytes.size()] = '\0';
    return text;
}

// Selects the code page for one input and restores the single-byte page
// afterwards, so that no input depends on the one before it.
class CodePageScope {
public:
    explicit CodePageScope(int codePage) { NUMLET_FUZZ_CHECK(SetMultibyteCodePage(codePage) == 0); }
    ~CodePageScope() { SetMultibyteCodePage(NUMLET_CODE_PAGE_SINGLE_BYTE); }
};

// The start every name input shares: its control byte, whose low two bits
// pick the code page that stays selected while the input runs.
class NameRun {
public:
    NameRun(const std::uint8_t* data, std::size_t size)
        : in(data, size), control(in.Byte()), codePage(PickCodePage(control)), scope_(codePage),
          model(codePage)
    {
    }

    Input in;
    const std::uint8_t control;
    const int codePage;

private:
    CodePageScope scope_;

public:
    const NameModel model;
};

} // namespace numlet::fuzz

#endif
