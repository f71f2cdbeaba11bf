// The formatter item: working buffers, decoded settings and every
// representation's routine.
#ifndef NUMLET_FORMAT_ITEM_H
#define NUMLET_FORMAT_ITEM_H

#include "Numlet.h"
#include "numeric/Writer.h"

#include <cstddef>
#include <cstdint>

namespace numlet {

// Settings as the two formatting operations decode them.
struct FormatSettings {
    int representation;
    int precision;
    int digits;
    bool trim;
    bool wholeNumber;
    bool fieldWidth;
    bool alwaysExponent;
    bool significant;
    bool engineering;
};

// Names for the fixed arguments of the routines' own calls.
namespace arg {
// TryWholeNumber's `noBlank`.
inline constexpr bool kSignColumn = false;
inline constexpr bool kNoSignColumn = true;
// FormatAutoDecimals' `wholeNumber`.
inline constexpr bool kNoWholeNumber = false;
// FormatAutoDecimals' and FormatAutoDigits' `engineering`.
inline constexpr bool kScientific = false;
inline constexpr bool kEngineering = true;
// FormatAutoDecimals' and FormatAutoDigits' `forceFixed`.
inline constexpr bool kChooseByRange = false;
inline constexpr bool kForceFixed = true;
// TrimTrailingZeros' `requirePoint`.
inline constexpr bool kRequirePoint = true;
} // namespace arg

// The limits the header names for hosts.
inline constexpr int kSettingsSignificantDigits = NUMLET_BUFFER_SIGNIFICANT_DIGITS;
inline constexpr int kDefaultSignificantDigits = NUMLET_DEFAULT_SIGNIFICANT_DIGITS;
inline constexpr double kDecimalPlacesExponentFrom = NUMLET_DECIMAL_EXPONENT_FROM;
inline constexpr double kEngineeringLimit = NUMLET_ENGINEERING_MAX;
// Bytes of the digit area (`scratch`) that a routine needs at most: the 17
// significant digits of a conversion and a terminator.
inline constexpr std::size_t kDigitAreaSize = 18;

// Every formatting routine runs with `text` and `scratch` allocated and
// `capacity` at least NUMLET_MIN_BUFFER_SIZE; none writes past `capacity`
// bytes of `text`, and a longer text is cut to capacity - 1 characters.
// Each routine leaves its text at the start of `text`, terminated, with its
// length in `length`. Digits are kept in compact form (17 digits and a count
// of zeros), so `scratch` needs kDigitAreaSize bytes whatever `capacity` is.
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
    static std::size_t TrimTrailingZeros(char* text, std::size_t length, bool requirePoint);
    bool TryWholeNumber(int decimals, bool trim, bool noBlank, double value);

    // Decimal-place, fixed-point and plain scientific forms.
    void FormatDecimalPlaces(double value, int precision, int digits,
                             bool trim, bool wholeNumber);
    void FormatFixedPoint(double value, int precision, int digits, bool trim,
                          bool wholeNumber, bool fieldWidth);
    void FormatScientific(double value, int precision, int digits, bool trim);

    // Significant digits.
    char* FormatSignificant(int count, double value);
    char* PlaceDecimalPoint(int decpt, int length, bool negative);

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
    // How the decimal-place skeleton picks the exponent form.
    struct DecimalRule {
        bool automatic;   // the range test of the automatic choice
        bool engineering; // the engineering form outside the range
        bool forceFixed;
    };
    void FormatDecimals(double value, int precision, int digits, bool trim,
                        bool wholeNumber, DecimalRule rule);

    numeric::BoundedWriter Writer() const { return numeric::BoundedWriter(text, capacity); }
    void Finish(numeric::BoundedWriter& out) { length = static_cast<std::uint32_t>(out.Finish()); }
    void Clear()
    {
        text[0] = '\0';
        length = 0;
    }
    void TrimText() { length = static_cast<std::uint32_t>(TrimTrailingZeros(text, length, arg::kRequirePoint)); }

    char* Format(double value, const FormatSettings& settings, int count);
    void FormatScientificRepresentation(double value,
                                        const FormatSettings& settings);
};

} // namespace numlet

#endif
