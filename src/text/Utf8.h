// UTF-8 characters as code page 65001 reads them.
//
// A character is one well-formed sequence of one to four bytes: no overlong
// forms, no surrogates, nothing above U+10FFFF. A byte that does not begin
// a well-formed sequence is a character of one byte on its own. The checks
// stop at the first byte that does not continue a sequence, so a sequence
// cut short by a terminator is never read past it.
//
// Header-only: the name functions, the font measurer and the tool walk
// texts alike.
#ifndef NUMLET_TEXT_UTF8_H
#define NUMLET_TEXT_UTF8_H

#include <cstddef>
#include <cstdint>

namespace numlet::text {

constexpr int kUtf8CodePage = 65001;
constexpr std::uint32_t kReplacementCharacter = 0xFFFD;

// Length of the well-formed sequence at `p`, reading at most `available`
// bytes; 1 when none begins there (an ASCII byte included).
inline std::size_t Utf8SequenceLength(const char* p, std::size_t available)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    if (available < 2 || b[0] < 0xC2 || b[0] > 0xF4) return 1;
    auto in = [](unsigned char byte, unsigned char low, unsigned char high) {
        return byte >= low && byte <= high;
    };
    if (b[0] < 0xE0) return in(b[1], 0x80, 0xBF) ? 2 : 1;
    // The second byte's range is what rules out overlong forms, surrogates
    // and code points above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b[0] == 0xE0) low = 0xA0;
    if (b[0] == 0xED) high = 0x9F;
    if (b[0] == 0xF0) low = 0x90;
    if (b[0] == 0xF4) high = 0x8F;
    if (!in(b[1], low, high) || available < 3 || !in(b[2], 0x80, 0xBF)) return 1;
    if (b[0] < 0xF0) return 3;
    return available >= 4 && in(b[3], 0x80, 0xBF) ? 4 : 1;
}

// The same for a NUL-terminated text: a terminator never continues a
// sequence, so the checks end at it.
inline std::size_t Utf8SequenceLength(const char* p)
{
    return Utf8SequenceLength(p, 4);
}

// Decodes the character at `p` within `available` bytes (at least 1) into
// *codePoint and returns its length; an ill-formed byte decodes as U+FFFD.
inline std::size_t Utf8Decode(const char* p, std::size_t available, std::uint32_t* codePoint)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    const std::size_t length = Utf8SequenceLength(p, available);
    switch (length) {
    case 2: *codePoint = (b[0] & 0x1Fu) << 6 | (b[1] & 0x3Fu); break;
    case 3: *codePoint = (b[0] & 0x0Fu) << 12 | (b[1] & 0x3Fu) << 6 | (b[2] & 0x3Fu); break;
    case 4:
        *codePoint = (b[0] & 0x07u) << 18 | (b[1] & 0x3Fu) << 12 | (b[2] & 0x3Fu) << 6 |
                     (b[3] & 0x3Fu);
        break;
    default: *codePoint = b[0] < 0x80 ? b[0] : kReplacementCharacter; break;
    }
    return length;
}

} // namespace numlet::text

#endif
