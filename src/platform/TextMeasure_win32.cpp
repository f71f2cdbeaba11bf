#include "platform/TextMeasure.h"

#include "text/Multibyte.h"

#include <cstdint>
#include <memory>
#include <new>

namespace numlet::platform {

bool MeasureTextExtent(HDC hdc, const text::CodePage& page, const char* text, int byteCount,
                       SIZE* extent)
{
    if (!page.utf8 || byteCount <= 0) return GetTextExtentPoint32A(hdc, text, byteCount, extent);
    // Decoded character by character as the name functions read UTF-8, so
    // each ill-formed byte is one U+FFFD, as the font measurer measures it
    // (MultiByteToWideChar replaces ill-formed runs differently). A byte
    // gives at most one UTF-16 unit: a four-byte sequence gives two.
    const std::size_t count = static_cast<std::size_t>(byteCount);
    std::unique_ptr<wchar_t[]> wide(new (std::nothrow) wchar_t[count]);
    if (!wide) return false;
    std::size_t units = 0;
    for (std::size_t i = 0; i < count;) {
        std::uint32_t codePoint = 0;
        i += text::Utf8Decode(text + i, count - i, &codePoint);
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            wide[units++] = static_cast<wchar_t>(0xD800 + (codePoint >> 10));
            wide[units++] = static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
        } else {
            wide[units++] = static_cast<wchar_t>(codePoint);
        }
    }
    return GetTextExtentPoint32W(hdc, wide.get(), static_cast<int>(units), extent) != 0;
}

} // namespace numlet::platform
