// The formatter item: its buffers and every representation's routine, each
// a thin call into the pipeline (Pipeline.h).
#ifndef NUMLET_FORMAT_ITEM_H
#define NUMLET_FORMAT_ITEM_H

#include "Numlet.h"
#include "format/Settings.h"

#include <cstddef>
#include <cstdint>

namespace numlet {

// Every formatting routine runs with `text` and `scratch` allocated and
// `capacity` at least NUMLET_MIN_BUFFER_SIZE; none writes past `capacity`
// bytes of `text`, and a longer text is cut to capacity - 1 characters.
// Each routine leaves its text at the start of `text`, terminated, with its
// length in `length`. PlaceDecimalPoint reads its digits from `scratch`.
class QINumletItem_c {
public:
    QINumletItem_c(char* text, std::uint32_t capacity, bool ownsText)
        : text(text), scratch(nullptr), capacity(capacity), ownsText(ownsText), length(0)
    {
    }
    QINumletItem_c(const QINumletItem_c&) = delete;
    QINumletItem_c& operator=(const QINumletItem_c&) = delete;

    // Frees `text` when owned and `scratch`.
    virtual ~QINumletItem_c();
    // Reads the settings from the host's object and formats; null for no
    // text.
    virtual char* FormatWithOptions(INumericValueFormatOptions* options,
                                    double value, bool noDecimals);
    // Stores FormatWithSettings' result in *out; -1 when `out` is null.
    virtual int FormatToPointer(char** out, double value, int representation,
                                int precision, int digits, unsigned long flags);
    // Decodes `flags` and formats; null for no text.
    virtual char* FormatWithSettings(double value, int representation,
                                     int precision, int digits,
                                     unsigned long flags);

    // Primitives.
    static double RoundToDecimals(int decimals, double value);
    static void TrimTrailingZeros(char* text, bool requirePoint);
    // The same on a text of known length; returns the new length.
    static std::size_t TrimTrailingZeros(char* text, std::size_t textLength, bool requirePoint);
    bool TryWholeNumber(int decimals, bool trim, bool noBlank, double value);

    // Decimal-place, fixed-point and plain scientific forms.
    void FormatDecimalPlaces(double value, int precision, int digits,
                             bool trim, bool wholeNumber);
    void FormatFixedPoint(double value, int precision, int digits, bool trim,
                          bool wholeNumber, bool fieldWidth);
    void FormatScientific(double value, int precision, int digits, bool trim);

    // Significant digits.
    char* FormatSignificant(int count, double value);
    char* PlaceDecimalPoint(int decpt, int digitCount, bool negative);

    // Engineering and digit-based exponent forms.
    void FormatEngineering(double value, int precision, int digits, bool trim);
    void FormatScientificDigits(double value, int count, int digits, bool trim);
    void FormatEngineeringDigits(double value, int count, int digits,
                                 bool trim);

    // Automatic choice between fixed and exponent form.
    void FormatAutoDecimals(double value, int precision, int digits,
                            bool trim, bool wholeNumber, bool engineering,
                            bool forceFixed);
    void FormatAutoDigits(double value, int count, int digits, bool trim,
                          bool engineering, bool forceFixed);

    // Blocks of `bytes` bytes from the C heap, as the item frees them;
    // std::bad_alloc when none is to be had.
    static char* AllocateBlock(std::size_t bytes);

    char* text;
    char* scratch;
    std::uint32_t capacity;
    bool ownsText;
    std::uint32_t length; // of the text the last routine wrote

private:
    // Runs the pipeline into `text`; false (text untouched) for no text.
    bool Run(double value, const FormatSettings& settings);
    char* Format(double value, const FormatSettings& settings);
};

} // namespace numlet

#endif
