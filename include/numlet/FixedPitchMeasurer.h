/*
 * FixedPitchMeasurer: an ITextMeasurer in which every character has the
 * same width. A double-byte character or a UTF-8 sequence of the selected
 * code page (numlet/CodePage.h) is one character, as is a lead byte that
 * is the last byte measured and each byte of a UTF-8 sequence that the
 * count cuts off. The average width is the character width. Widths are
 * limited to the range of int.
 *
 *   FixedPitchMeasurer tenPixels(10);
 *   tenPixels.MeasureText("System.", 7, &width)   -> width 70
 *
 * Part of the core library. This header compiles as C++11.
 */
#ifndef NUMLET_FIXEDPITCHMEASURER_H
#define NUMLET_FIXEDPITCHMEASURER_H

#include "numlet/Export.h"
#include "numlet/TextMeasurer.h"
#include "numlet/detail/CharacterAdvances.h"

#if !defined(_WIN32)

class NUMLET_API FixedPitchMeasurer final : public numlet::detail::CharacterAdvances {
public:
    /** Any width, 0 and negative ones included. */
    explicit FixedPitchMeasurer(int charWidth) : charWidth_(charWidth) {}
    ~FixedPitchMeasurer() override;

    /** False only for a null text with a positive count or a negative
        count. */
    bool MeasureText(const char* text, int byteCount, int* width) override;
    bool GetAverageCharWidth(int* width) override;
    /** Internal (numlet/detail/CharacterAdvances.h). */
    int MeasureAdvances(const char* text, int byteCount,
                        numlet::detail::CharacterAdvance* advances, long long* sum,
                        int* codePage) override;

private:
    int charWidth_;
};

#endif

#endif
