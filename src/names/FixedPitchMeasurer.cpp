/*
 * Measures text as if every character had the same width, so a width is the character count times
 * that width. Characters are those of the code page selected at the call, and a multibyte
 * character counts once. One path gives only the total, clamped to int; the other also lists each
 * character's advance and leaves its sum unclamped for the caller.
 */
#include "numlet/FixedPitchMeasurer.h"

#include "common/ClampToInt.h"
#include "names/FixedPitchWidth.h"
#include "platform/CodePageSelection.h"
#include "text/Multibyte.h"

namespace numlet::names {

bool FixedPitchWidth(const text::CodePage& page, int charWidth, const char* text, int byteCount,
                     int* width)
{
    if (width == nullptr || byteCount < 0 || (text == nullptr && byteCount > 0)) return false;
    long long characters = 0;
    for (int i = 0; i < byteCount; ++characters) {
        // The length is asked within the bytes that remain, since the text need not end in a
        // terminator.
        i += static_cast<int>(
            page.CharLengthWithin(text + i, static_cast<std::size_t>(byteCount - i)));
    }
    *width = ClampToInt(characters * charWidth);
    return true;
}

} // namespace numlet::names

numlet::detail::CharacterAdvances::~CharacterAdvances() = default;
FixedPitchMeasurer::~FixedPitchMeasurer() = default;

bool FixedPitchMeasurer::MeasureText(const char* text, int byteCount, int* width)
{
    return numlet::names::FixedPitchWidth(numlet::platform::SelectedCodePage(), charWidth_, text,
                                          byteCount, width);
}

int FixedPitchMeasurer::MeasureAdvances(const char* text, int byteCount,
                                        numlet::detail::CharacterAdvance* advances, long long* sum,
                                        int* codePage)
{
    *sum = 0;
    const numlet::text::CodePage& page = numlet::platform::SelectedCodePage();
    // The characters of the selected page, as the name functions read it.
    *codePage = page.number;
    if (byteCount < 0 || (text == nullptr && byteCount > 0)) return 0;
    if (!page.anyLead) {
        // Every byte a character, at its own offset (left unwritten).
        for (int i = 0; i < byteCount; ++i) advances[i].advance = charWidth_;
        *sum = static_cast<long long>(byteCount) * charWidth_;
        // A count equal to the byte count tells the caller that character K starts at byte K, so
        // it must not read the offsets here.
        return byteCount;
    }
    int characters = 0;
    for (int i = 0; i < byteCount; ++characters) {
        // With width 8, characters of 1, 2 and 1 bytes get offsets 0, 1 and 3, a count of 3 and a
        // sum of 24.
        advances[characters] = {i, charWidth_};
        i += static_cast<int>(
            page.CharLengthWithin(text + i, static_cast<std::size_t>(byteCount - i)));
    }
    *sum = static_cast<long long>(characters) * charWidth_;
    return characters;
}

bool FixedPitchMeasurer::GetAverageCharWidth(int* width)
{
    if (width == nullptr) return false;
    *width = charWidth_;
    return true;
}
