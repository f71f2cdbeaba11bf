#include "platform/TextMeasure.h"

#if !defined(_WIN32)

namespace numlet::platform {

bool GetTextExtentPoint32A(HDC hdc, const char* text, int byteCount, SIZE* extent)
{
    if (hdc == nullptr || extent == nullptr || byteCount < 0) return false;
    if (text == nullptr && byteCount > 0) return false;
    int width = 0;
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

} // namespace numlet::platform

#endif
