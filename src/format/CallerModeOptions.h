// The host's settings as the numeric exports read them: each getter runs in
// the caller's floating-point mode, not in the one the export computes
// under (platform/FloatingPoint.h). So host code sees its own mode, and an
// exception a getter throws or raises leaves the caller's mode in place,
// however it is caught.
#ifndef NUMLET_FORMAT_CALLERMODEOPTIONS_H
#define NUMLET_FORMAT_CALLERMODEOPTIONS_H

#include "Numlet.h"
#include "format/Settings.h"
#include "platform/FloatingPoint.h"

namespace numlet {

class CallerModeOptions final : public INumericValueFormatOptions {
public:
    CallerModeOptions(INumericValueFormatOptions* options, platform::RoundToNearestScope& scope)
        : options_(options), scope_(scope)
    {
    }

    // The options to read: these when the export changed the mode, else the
    // host's own, at no cost.
    INumericValueFormatOptions* Options()
    {
        return options_ != nullptr && scope_.Changed() ? this : options_;
    }

    int GetRepresentation() override { return InCallerMode(&INumericValueFormatOptions::GetRepresentation); }
    int GetPrecision() override { return InCallerMode(&INumericValueFormatOptions::GetPrecision); }
    int GetDigits() override { return InCallerMode(&INumericValueFormatOptions::GetDigits); }
    bool ShowTrailingZeros() override { return InCallerMode(&INumericValueFormatOptions::ShowTrailingZeros); }
    bool AlwaysExponent() override { return InCallerMode(&INumericValueFormatOptions::AlwaysExponent); }
    bool UseEngineering() override { return InCallerMode(&INumericValueFormatOptions::UseEngineering); }
    bool UseSignificantDigits() override { return InCallerMode(&INumericValueFormatOptions::UseSignificantDigits); }
    bool UseFieldWidth() override { return InCallerMode(&INumericValueFormatOptions::UseFieldWidth); }
    bool UseWholeNumber() override { return InCallerMode(&INumericValueFormatOptions::UseWholeNumber); }

private:
    // One body for every getter of a result type: the path is taken only
    // where the export changed the mode, and is not worth a copy per getter.
    template <typename Result>
#if defined(__GNUC__)
    __attribute__((noinline))
#endif
    Result InCallerMode(Result (INumericValueFormatOptions::*getter)())
    {
        const platform::RoundToNearestScope::CallerMode callerMode(scope_);
        return (options_->*getter)();
    }

    INumericValueFormatOptions* options_;
    platform::RoundToNearestScope& scope_;
};

// The settings of the host's `options` (null or not, as the export is
// given them), each getter in the caller's mode: through CallerModeOptions
// where the export changed the mode; else the host's getters and nothing
// more. Both take the one reading of the options, through the interface.
inline FormatSettings SettingsInCallerMode(INumericValueFormatOptions* options,
                                           platform::RoundToNearestScope& scope, bool noDecimals)
{
    if (options != nullptr && scope.Changed()) {
        CallerModeOptions callerMode(options, scope);
        return SettingsFromOptions(&callerMode, noDecimals);
    }
    return SettingsFromOptions(options, noDecimals);
}

} // namespace numlet

#endif
