// The settings of one formatting call, decoded once, as every stage of the
// pipeline reads them: from the flags of fNumletIntoBuffer, or from the
// host's options object in the order its contract fixes.
#ifndef NUMLET_FORMAT_SETTINGS_H
#define NUMLET_FORMAT_SETTINGS_H

#include "Numlet.h"

namespace numlet {

// The limits the header names for hosts.
inline constexpr int kSettingsSignificantDigits = NUMLET_BUFFER_SIGNIFICANT_DIGITS;
inline constexpr int kDefaultSignificantDigits = NUMLET_DEFAULT_SIGNIFICANT_DIGITS;
inline constexpr double kDecimalPlacesExponentFrom = NUMLET_DECIMAL_EXPONENT_FROM;
inline constexpr double kEngineeringLimit = NUMLET_ENGINEERING_MAX;

struct FormatSettings {
    int representation;
    int precision;
    int digits;
    int significantDigits; // representation 2's count
    bool trim;
    bool wholeNumber;
    bool fieldWidth;
    bool alwaysExponent;
    bool significant;
    bool engineering;
    // The automatic choice's fixed form whatever the range (the routines'
    // own hand-overs to it).
    bool fixedOnly;
};

inline FormatSettings SettingsFromFlags(int representation, int precision, int digits,
                                        unsigned long flags)
{
    FormatSettings s{};
    s.representation = representation;
    s.precision = precision;
    s.digits = digits;
    s.significantDigits = kSettingsSignificantDigits;
    s.trim = (flags & FMT_TRIM_ZEROS) != 0;
    s.wholeNumber = (flags & FMT_WHOLE_NUMBER) != 0;
    s.fieldWidth = (flags & FMT_FIELD_WIDTH) != 0;
    s.alwaysExponent = (flags & FMT_ALWAYS_EXPONENT) != 0;
    s.significant = (flags & FMT_SIGNIFICANT) != 0;
    s.engineering = (flags & FMT_ENGINEERING) != 0;
    return s;
}

// The getter order is part of the contract with the host. With
// `noDecimals`, representations other than 1 and 2 use precision 0.
// Defined in Settings.cpp, where no class derived from the interface is
// seen, so that each getter is one plain virtual call (no guess at a
// derived class's getter to test first).
FormatSettings SettingsFromOptions(INumericValueFormatOptions* options, bool noDecimals);

} // namespace numlet

#endif
