/*
 * Measures text on a device context by a route that depends on the platform. On Windows, UTF-8
 * text is converted to UTF-16 for the wide call, while other pages' bytes go to the "A" call
 * unchanged. Elsewhere the measurer behind the handle does the work, and results are written only
 * once it succeeds.
 */
#include "platform/TextMeasure.h"

#include "platform/Multibyte.h"

#if defined(_WIN32)
#include <memory>
#include <new>
#endif

namespace numlet::platform {

#if defined(_WIN32)

bool MeasureTextExtent(HDC hdc, const CodePage& page, const char* text, int byteCount,
                       SIZE* extent)
{
    if (!page.utf8 || byteCount <= 0) return GetTextExtentPoint32A(hdc, text, byteCount, extent);
    // Ill-formed bytes become U+FFFD. A UTF-8 byte gives at most one UTF-16
    // unit, a four-byte sequence two.
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, byteCount, nullptr, 0);
    if (units <= 0) return false;
    std::unique_ptr<wchar_t[]> wide(new (std::nothrow) wchar_t[static_cast<unsigned>(units)]);
    if (!wide) return false;
    // With an explicit byte count neither call adds a terminator, so the buffer holds exactly the
    // units counted first.
    if (MultiByteToWideChar(CP_UTF8, 0, text, byteCount, wide.get(), units) != units) return false;
    return GetTextExtentPoint32W(hdc, wide.get(), units, extent) != 0;
}

#else

bool GetTextExtentPoint32A(HDC hdc, const char* text, int byteCount, SIZE* extent)
{
    if (hdc == nullptr || extent == nullptr || byteCount < 0) return false;
    if (text == nullptr && byteCount > 0) return false;
    int width = 0;
    // Null gets this far only with a count of 0, and the measurer is given an empty string
    // instead.
    if (!hdc->MeasureText(text != nullptr ? text : "", byteCount, &width)) return false;
    extent->cx = width;
    extent->cy = 0;
    return true;
}

bool GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics)
{
    if (hdc == nullptr || metrics == nullptr) return false;
    int average = 0;
    if (!hdc->GetAverageCharWidth(&average)) return false;
    metrics->tmAveCharWidth = average;
    return true;
}

bool MeasureTextExtent(HDC hdc, const CodePage&, const char* text, int byteCount, SIZE* extent)
{
    return GetTextExtentPoint32A(hdc, text, byteCount, extent);
}

#endif

} // namespace numlet::platform
