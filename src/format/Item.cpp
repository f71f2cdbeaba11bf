#include "format/Item.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace numlet {

char* QINumletItem_c::AllocateBlock(std::size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<char*>(block);
}

QINumletItem_c::~QINumletItem_c()
{
    if (ownsText) std::free(text);
    std::free(scratch);
    text = nullptr;
    scratch = nullptr;
}

char* QINumletItem_c::FormatWithOptions(INumericValueFormatOptions* options,
                                        double value, bool noDecimals)
{
    // The getter order is part of the contract with the host.
    FormatSettings s{};
    s.digits = options->GetDigits();
    s.representation = options->GetRepresentation();
    s.precision = options->GetPrecision();
    if (noDecimals && s.representation != eRepFixedPoint &&
        s.representation != eRepSignificantDigits) {
        s.precision = 0;
    }
    s.wholeNumber = options->UseWholeNumber();
    s.alwaysExponent = options->AlwaysExponent();
    s.significant = options->UseSignificantDigits();
    s.engineering = options->UseEngineering();
    s.fieldWidth = options->UseFieldWidth();
    s.trim = !options->ShowTrailingZeros();
    return Format(value, s, s.digits);
}

int QINumletItem_c::FormatToPointer(char** out, double value,
                                    int representation, int precision,
                                    int digits, unsigned long flags)
{
    if (out == nullptr) return -1;
    *out = FormatWithSettings(value, representation, precision, digits, flags);
    return 0;
}

char* QINumletItem_c::FormatWithSettings(double value, int representation,
                                         int precision, int digits,
                                         unsigned long flags)
{
    FormatSettings s{};
    s.representation = representation;
    s.precision = precision;
    s.digits = digits;
    s.trim = (flags & FMT_TRIM_ZEROS) != 0;
    s.wholeNumber = (flags & FMT_WHOLE_NUMBER) != 0;
    s.fieldWidth = (flags & FMT_FIELD_WIDTH) != 0;
    s.alwaysExponent = (flags & FMT_ALWAYS_EXPONENT) != 0;
    s.significant = (flags & FMT_SIGNIFICANT) != 0;
    s.engineering = (flags & FMT_ENGINEERING) != 0;
    return Format(value, s, kSettingsSignificantDigits);
}

char* QINumletItem_c::Format(double value, const FormatSettings& s, int count)
{
    if (ownsText && text == nullptr) text = AllocateBlock(capacity);
    if (scratch == nullptr) scratch = AllocateBlock(std::size_t{capacity} + 1);

    switch (s.representation) {
    case eRepDecimalPlaces:
        FormatDecimalPlaces(value, s.precision, s.digits, s.trim, s.wholeNumber);
        return text;
    case eRepFixedPoint:
        FormatFixedPoint(value, s.precision, s.digits, s.trim, s.wholeNumber,
                         s.fieldWidth);
        return text;
    case eRepSignificantDigits: {
        char* result = FormatSignificant(count, value);
        if (s.wholeNumber && result != nullptr && length == 2 && result[0] == '0' &&
            result[1] == '.') {
            result[1] = '\0';
            length = 1;
        }
        return result;
    }
    case eRepScientific:
        FormatScientificRepresentation(value, s);
        return text;
    default:
        return nullptr;
    }
}

void QINumletItem_c::FormatScientificRepresentation(double value,
                                                    const FormatSettings& s)
{
    const int p = s.precision;
    if (s.alwaysExponent) {
        if (s.significant && s.engineering) {
            FormatEngineeringDigits(value, p, s.digits, s.trim);
        } else if (s.significant) {
            FormatScientificDigits(value, p, s.digits, s.trim);
        } else if (s.engineering) {
            FormatEngineering(value, p, s.digits, s.trim);
        } else {
            FormatScientific(value, p, s.digits, s.trim);
        }
    } else if (s.significant) {
        FormatAutoDigits(value, p, s.digits, s.trim, s.engineering, arg::kChooseByRange);
    } else {
        FormatAutoDecimals(value, p, s.digits, s.trim, s.wholeNumber,
                           s.engineering, arg::kChooseByRange);
    }
}

} // namespace numlet
