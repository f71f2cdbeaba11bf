#include "numlet/FixedPitchMeasurer.h"

#include "platform/CodePageSelection.h"
#include "text/Multibyte.h"

#include <algorithm>
#include <climits>

bool FixedPitchMeasurer::MeasureText(const char* text, int byteCount, int* width)
{
    if (width == nullptr || byteCount < 0 || (text == nullptr && byteCount > 0)) return false;
    const numlet::text::CodePage& page = numlet::platform::SelectedCodePage();
    long long characters = 0;
    for (int i = 0; i < byteCount; ++characters) {
        i += static_cast<int>(
            page.CharLengthWithin(text + i, static_cast<std::size_t>(byteCount - i)));
    }
    *width = static_cast<int>(std::clamp<long long>(characters * charWidth_, INT_MIN, INT_MAX));
    return true;
}

bool FixedPitchMeasurer::GetAverageCharWidth(int* width)
{
    if (width == nullptr) return false;
    *width = charWidth_;
    return true;
}
