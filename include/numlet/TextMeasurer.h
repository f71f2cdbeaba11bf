/*
 * The text measurer that BuildShortenedObjectName measures names with.
 *
 * On Windows the HDC argument is a real device context, measured with GDI.
 * Elsewhere HDC is a pointer to an ITextMeasurer that the host supplies.
 */
#ifndef NUMLET_TEXTMEASURER_H
#define NUMLET_TEXTMEASURER_H

#if defined(_WIN32)
#include <windows.h>
#else

/** Measures texts in one font, in pixels. */
class ITextMeasurer {
public:
    /** Width of the first `byteCount` bytes of `text`, in pixels. */
    virtual int MeasureText(const char* text, int byteCount) = 0;
    /** Average character width of the font, in pixels. */
    virtual int GetAverageCharWidth() = 0;

protected:
    ~ITextMeasurer() {}
};

/** The measurer handle the name functions take in place of a device
    context. */
typedef ITextMeasurer* HDC;

#endif

#endif
