// The one reading of a host's options object (Settings.h).
#include "format/Settings.h"

namespace numlet {

FormatSettings SettingsFromOptions(INumericValueFormatOptions* options, bool noDecimals)
{
    FormatSettings s{};
    s.digits = options->GetDigits();
    // Representation 2 takes its count from this same getter result, where SettingsFromFlags uses
    // a fixed constant.
    s.significantDigits = s.digits;
    s.representation = options->GetRepresentation();
    s.precision = options->GetPrecision();
    // The precision getter has already been called when its result is dropped here, so the host
    // sees the same calls with or without noDecimals.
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
    return s;
}

} // namespace numlet
