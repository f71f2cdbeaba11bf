/*
 * Measures text whose characters share one width: it counts the characters in the selected code
 * page, a double-byte one once, and multiplies.
 */
#include "numlet/FixedPitchMeasurer.h"

#include "measure/FixedPitchWidth.h"
#include "platform/Multibyte.h"

#include <algorithm>
#include <climits>

namespace numlet::measure {

bool FixedPitchWidth(const platform::CodePage& page, int charWidth, const char* text,
                     int byteCount, int* width)
{
    // Null text is accepted with a count of 0 and measures 0.
    if (width == nullptr || byteCount < 0 || (text == nullptr && byteCount > 0)) return false;
    // Wider than int, so that the product can be clamped: 300 million characters of width 8 give
    // INT_MAX, not an overflow.
    long long characters = 0;
    for (int i = 0; i < byteCount; ++characters) {
        i += static_cast<int>(
            page.CharLengthWithin(text + i, static_cast<std::size_t>(byteCount - i)));
    }
    *width = static_cast<int>(std::clamp<long long>(characters * charWidth, INT_MIN, INT_MAX));
    return true;
}

} // namespace numlet::measure

bool FixedPitchMeasurer::MeasureText(const char* text, int byteCount, int* width)
{
    return numlet::measure::FixedPitchWidth(numlet::platform::SelectedCodePage(), charWidth_,
                                            text, byteCount, width);
}

bool FixedPitchMeasurer::GetAverageCharWidth(int* width)
{
    if (width == nullptr) return false;
    *width = charWidth_;
    return true;
}
