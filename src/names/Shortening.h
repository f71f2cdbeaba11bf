// Width-fitted shortening of object names, behind BuildShortenedObjectName.
//
// Widths are measured on the caller's device context (platform/
// TextMeasure.h). The excess E is the width still to be taken out of the
// middle, ellipsis included; the estimate R is E over the average character
// width, rounded up. Every candidate cut costs one measurement.
#ifndef NUMLET_NAMES_SHORTENING_H
#define NUMLET_NAMES_SHORTENING_H

#include "Numlet.h"

#include <cstddef>

namespace numlet::text {
struct CodePage;
}

namespace numlet::names {

using text::CodePage;

// Every routine here works under the one code page it is given, which the
// entry points read once.

// Width of the first `byteCount` bytes of `text`; 0 when the measurement
// fails. Counts above INT_MAX are measured as INT_MAX.
int MeasureWidth(const CodePage& page, HDC hdc, const char* text, std::size_t byteCount);

// Shortens `name`, `nameWidth` pixels wide, to fit `width` and writes it
// into `out` under `size`. Sets *shortened (when not null) when the middle
// was shortened; leaves it alone otherwise.
void FitNameToWidth(const CodePage& page, IShortenNameOptions* options, const char* name,
                    HDC hdc, int width, int nameWidth, char* out, unsigned size, bool* shortened);

// The cuts of a middle of `middleLength` bytes held in a work area. The
// character cuts start from `estimate` characters; every cut removes
// at least `excess` pixels when the middle has that much, and ends the
// middle with "..." (at the end) or starts it with "..." (at the start).
void CutCharactersAtEnd(const CodePage& page, char* middle, std::size_t middleLength,
                        int estimate, int excess, HDC hdc);
void CutCharactersAtStart(const CodePage& page, char* middle, std::size_t middleLength,
                          int estimate, int excess, HDC hdc);
// The segment cuts remove whole segments at the separators of the side
// being cut: the suffix separators at the end, the prefix separators at the
// start.
void CutSegmentsAtEnd(const CodePage& page, IShortenNameOptions* options, char* middle,
                      int excess, HDC hdc);
void CutSegmentsAtStart(const CodePage& page, IShortenNameOptions* options, char* middle,
                        int excess, HDC hdc);

} // namespace numlet::names

#endif
