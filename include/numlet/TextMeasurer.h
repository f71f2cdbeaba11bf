/*
 * The text measurer that BuildShortenedObjectName measures names with.
 *
 * On Windows the HDC argument is a real device context, measured with GDI
 * (GetTextExtentPoint32A and GetTextMetricsA; under code page 65001 the
 * text is converted from UTF-8, an ill-formed byte to U+FFFD, and measured
 * with GetTextExtentPoint32W); this header declares HDC without including
 * <windows.h>. Elsewhere HDC is a pointer to an ITextMeasurer that the host
 * supplies; the library ships two of them:
 * numlet/FixedPitchMeasurer.h (in the core library) and
 * numlet/FontMeasurer.h (FreeType and fontconfig, library numlet_measure).
 *
 * Failed measurements: a measurement that reports false, like a GDI call
 * that fails or a null HDC, counts as a width of 0. With an average width of
 * 0 the name functions estimate no cut, so a name is returned unchanged
 * (unless the middle is always hidden). Widths that a measurer reports with
 * success are used as they are, 0 and negative ones included.
 *
 * This header compiles as C++11; on Windows also as C99.
 */
#ifndef NUMLET_TEXTMEASURER_H
#define NUMLET_TEXTMEASURER_H

#if defined(_WIN32)

/* The device context handle, declared as <windows.h> declares it (STRICT
   handles, its default), so that this header brings a host none of the
   Windows headers and none of their macros, such as min and max. This part
   is C too (numlet/numlet_c.h includes it); a host that included the
   Windows headers first has HDC already, and C99 allows no second
   typedef. */
#if !defined(_WINDEF_)
struct HDC__;
typedef struct HDC__* HDC;
#endif

#else

/** Measures texts in one font, in pixels. The name functions tell the
    library's own measurers from a host's by run-time type information; a
    host's measurer may be built with or without it (-fno-rtti). */
class ITextMeasurer {
public:
    /**
     * Stores the width of the first `byteCount` bytes of `text` in `*width`
     * and returns true, or returns false when it cannot measure them. The
     * bytes are in the process's multibyte code page and need not end in a
     * terminator; `byteCount` is never negative, and may end inside a
     * multibyte character (a cut at the start counts bytes). The measurer reads no byte
     * past `byteCount`.
     */
    virtual bool MeasureText(const char* text, int byteCount, int* width) = 0;
    /** Stores the font's average character width in `*width` and returns
        true, or returns false when it has none. */
    virtual bool GetAverageCharWidth(int* width) = 0;

protected:
    ~ITextMeasurer() {}
};

/** The measurer handle the name functions take in place of a device
    context. */
typedef ITextMeasurer* HDC;

#endif

#endif
