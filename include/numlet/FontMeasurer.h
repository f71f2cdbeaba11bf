/*
 * FontMeasurer: an ITextMeasurer that measures texts in a real font with
 * FreeType, the font found by fontconfig or given as a file. Library
 * numlet_measure (CMake target Numlet::measure).
 *
 * Widths. A text is converted from its code page to Unicode, each character
 * mapped to its glyph (characters the font or the code page lacks take the
 * font's missing glyph). The width is the sum of the glyph advances in whole
 * pixels: each advance is the one FreeType reports for the glyph hinted at
 * the pixel size, rounded half up to a whole pixel. This is GDI's rule for
 * GetTextExtentPoint32, which adds up whole-pixel advances and applies no
 * pair kerning, so a name is shortened alike on Linux and on Windows, and
 * the width of a text is the sum of the widths of its pieces.
 *
 * Kerning (Options.kerning, off by default) adds the kerning of each
 * adjacent pair: FreeType's grid-fitted kerning of the font's kern table,
 * rounded the same way. Pieces then add up but for the kerning at the
 * joins.
 *
 * Average width. The font's OS/2 xAvgCharWidth scaled from font units to
 * the pixel size and rounded half up, as GDI derives tmAveCharWidth for
 * TrueType fonts. A font without an OS/2 table, or with a value of 0 or
 * less there, gets the mean of the whole-pixel advances of the printable
 * ASCII characters (U+0020 to U+007E) it has, rounded half up.
 *
 * Code pages. A measurer reads texts in the code page it was made for, by
 * default the one selected with SetMultibyteCodePage at that time (a later
 * selection does not change it). 0 or 1252: Windows-1252, one byte per
 * character; 932, 936, 949 and 950: the double-byte pages of those
 * numbers, where a lead byte and its trail byte form one character. A lead
 * byte that is the last byte measured counts as one missing character.
 * 65001: UTF-8, decoded to code points as numlet/CodePage.h defines its
 * characters; each byte that begins no well-formed sequence within the
 * bytes measured (a sequence cut off by the count included) measures as
 * U+FFFD. The average width is the font's in every page.
 *
 * Errors are reported when the measurer is made: a font that fontconfig
 * cannot find under the requested family (a generic family such as
 * "sans-serif" takes whatever face it resolves) or style, a file FreeType
 * cannot open, a pixel size outside 1 to 4096, a code page without a
 * conversion. A measurer once made measures every text.
 *
 * Glyph data is cached in the measurer, so a measurement costs time
 * proportional to its bytes once the glyphs are known. One measurer serves
 * one thread at a time.
 *
 * Example:
 *   std::string error;
 *   std::unique_ptr<FontMeasurer> font =
 *       FontMeasurer::Create(FontMeasurer::Options(), &error); // sans-serif, 16 px
 *   if (!font) { report(error); }
 *   BuildShortenedObjectName(options, name, font.get(), 120, out, size, 0);
 *
 * This header compiles as C++11.
 */
#ifndef NUMLET_FONTMEASURER_H
#define NUMLET_FONTMEASURER_H

#include "numlet/Export.h"
#include "numlet/TextMeasurer.h"
#include "numlet/detail/CharacterAdvances.h"

#include <memory>
#include <string>

#if !defined(_WIN32)

class NUMLET_MEASURE_API FontMeasurer final : public numlet::detail::CharacterAdvances {
public:
    /** Which font, at which size, for texts of which code page. */
    struct Options {
        /** fontconfig family, e.g. "DejaVu Sans"; empty: "sans-serif". */
        std::string family;
        /** fontconfig style, e.g. "Bold"; empty: the family's regular face. */
        std::string style;
        /** A font file; when set, family and style are not used. */
        std::string file;
        /** Face within the file (collections). */
        int faceIndex;
        /** Em size in pixels, 1 to 4096 (as a negative lfHeight in GDI). */
        int pixelSize;
        /** Code page of the texts: 0 (single-byte: Windows-1252) or 1252,
            932, 936, 949, 950, with the lead bytes of numlet/CodePage.h,
            or 65001 (UTF-8); -1 (the default): the page selected with
            SetMultibyteCodePage when the measurer is made. */
        int codePage;
        /** Adds the font's pair kerning to widths (and to the pen
            positions of DrawText); false (the default): advances only, as
            GDI measures. */
        bool kerning;

        Options() : faceIndex(0), pixelSize(16), codePage(-1), kerning(false) {}
    };

    /** Makes a measurer, or returns null with the reason in `*error` (when
        `error` is not null). */
    static std::unique_ptr<FontMeasurer> Create(const Options& options,
                                                std::string* error);

    ~FontMeasurer();
    FontMeasurer(const FontMeasurer&) = delete;
    FontMeasurer& operator=(const FontMeasurer&) = delete;

    /** The width described above; false only for a null text with a
        positive count or a negative count. */
    bool MeasureText(const char* text, int byteCount, int* width) override;
    /** The average width described above; false when the font gives none
        (no OS/2 value and no printable ASCII glyph). */
    bool GetAverageCharWidth(int* width) override;
    /** Internal (numlet/detail/CharacterAdvances.h): -1 with kerning. */
    int MeasureAdvances(const char* text, int byteCount,
                        numlet::detail::CharacterAdvance* advances, long long* sum,
                        int* codePage) override;

    /** The font file, face index, family and style in use. */
    const std::string& FontFile() const;
    int FaceIndex() const;
    const std::string& FamilyName() const;
    const std::string& StyleName() const;
    int PixelSize() const;
    /** Distance from the baseline up to the font's top and down to its
        bottom, in whole pixels (both positive for ordinary fonts). */
    int Ascent() const;
    int Descent() const;

    /**
     * Draws the first `byteCount` bytes of `text` into an 8-bit coverage
     * canvas (`width` x `height` pixels, rows `stride` bytes apart), the pen
     * starting at `x` with the baseline on row `baseline`, glyph by glyph at
     * the positions MeasureText adds up. Coverage is combined with what is
     * there by taking the larger value; pixels outside the canvas are
     * skipped. Returns the pen's end position, x plus the measured width.
     */
    int DrawText(const char* text, int byteCount, unsigned char* pixels,
                 int width, int height, int stride, int x, int baseline);

private:
    struct Impl;
    explicit FontMeasurer(Impl* impl);
    std::unique_ptr<Impl> impl_;
};

#endif

#endif
