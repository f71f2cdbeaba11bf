// Text measurement on the caller's device context. On Windows these are
// GDI's own calls; elsewhere the same two calls work on the ITextMeasurer
// that the HDC handle points to, so the name code reads the same on both.
// Only SIZE.cx and TEXTMETRICA.tmAveCharWidth carry results.
//
// MeasureTextExtent is what the name code calls: on Windows it measures
// UTF-8 text with the wide-character call after converting it (each
// ill-formed byte as U+FFFD), since the "A" call would read it in the ANSI
// code page; elsewhere the measurer reads the bytes itself.
#ifndef NUMLET_PLATFORM_TEXTMEASURE_H
#define NUMLET_PLATFORM_TEXTMEASURE_H

#include "numlet/TextMeasurer.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace numlet::text {
struct CodePage;
}

namespace numlet::platform {

#if defined(_WIN32)

using ::GetTextExtentPoint32A;
using ::GetTextMetricsA;
using ::SIZE;
using ::TEXTMETRICA;

// Width of the first `byteCount` bytes of `text`, characters of `page`,
// into extent->cx; false as GetTextExtentPoint32A.
bool MeasureTextExtent(HDC hdc, const text::CodePage& page, const char* text, int byteCount,
                       SIZE* extent);

#else

struct SIZE {
    long cx;
    long cy;  // not measured: always 0
};

struct TEXTMETRICA {
    long tmAveCharWidth;
};

// Width of the first `byteCount` bytes of `text` into extent->cx. False,
// leaving *extent untouched, for a null handle or extent, a negative count,
// a null text with a positive count, or a measurer that reports failure.
inline bool GetTextExtentPoint32A(HDC hdc, const char* text, int byteCount, SIZE* extent)
{
    if (hdc == nullptr || extent == nullptr || byteCount < 0) return false;
    if (text == nullptr && byteCount > 0) return false;
    int width = 0;
    if (!hdc->MeasureText(text != nullptr ? text : "", byteCount, &width)) return false;
    extent->cx = width;
    extent->cy = 0;
    return true;
}

// Average character width into metrics->tmAveCharWidth; false, leaving
// *metrics untouched, for a null handle or metrics or a measurer failure.
inline bool GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics)
{
    if (hdc == nullptr || metrics == nullptr) return false;
    int average = 0;
    if (!hdc->GetAverageCharWidth(&average)) return false;
    metrics->tmAveCharWidth = average;
    return true;
}

// Width of the first `byteCount` bytes of `text`, characters of `page`,
// into extent->cx; false as GetTextExtentPoint32A. The measurer reads the
// bytes itself.
inline bool MeasureTextExtent(HDC hdc, const text::CodePage&, const char* text, int byteCount,
                              SIZE* extent)
{
    return GetTextExtentPoint32A(hdc, text, byteCount, extent);
}

#endif

} // namespace numlet::platform

#endif
