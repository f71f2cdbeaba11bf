// The width of FixedPitchMeasurer under a given code page: the measurer
// counts the characters of the selected page, the C functions those of
// the page a call names.
#ifndef NUMLET_NAMES_FIXEDPITCHWIDTH_H
#define NUMLET_NAMES_FIXEDPITCHWIDTH_H

namespace numlet::text {
struct CodePage;
}

namespace numlet::names {

// FixedPitchMeasurer::MeasureText for `charWidth` pixels per character of
// `page`.
bool FixedPitchWidth(const text::CodePage& page, int charWidth, const char* text, int byteCount,
                     int* width);

} // namespace numlet::names

#endif
