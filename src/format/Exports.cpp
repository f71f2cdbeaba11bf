// The two buffer exports: the settings are decoded once and the pipeline
// writes the text straight into the caller's buffer. Nothing is allocated.
//
// The fast entry: decimal places with a direct text (ChooseDirectFixed,
// from the arguments without the settings struct), representation 2 and
// representation 3's exponent forms from the 17-digit integer go straight to
// the writers the pipeline's choice would pick; everything else takes the
// whole pipeline.
#include "format/CallerModeOptions.h"
#include "format/FixedText.h"
#include "format/Pipeline.h"
#include "format/forms/Forms.h"
#include "platform/FloatingPoint.h"
#include "platform/NumericLocale.h"

#include <cmath>

namespace {

// The calls at the end of fNumletIntoBuffer stay calls, so that its inline
// part needs no saved registers. The functions that hand the export's
// arguments on keep them as the export has them (no copy specialised on a
// constant argument), so that a hand-over is a plain jump.
#if defined(__GNUC__)
#define NUMLET_OUT_OF_LINE __attribute__((noinline))
#else
#define NUMLET_OUT_OF_LINE
#endif
#if defined(__GNUC__) && !defined(__clang__)
#define NUMLET_HAND_OVER __attribute__((noinline, noclone))
#else
#define NUMLET_HAND_OVER NUMLET_OUT_OF_LINE
#endif

inline unsigned int WriteDirect(char* buffer, int size, const numlet::DirectFixed& direct,
                                bool trim)
{
    const std::size_t n =
        numlet::forms::WriteDirectFixedText(buffer, static_cast<std::uint32_t>(size), direct);
    return static_cast<unsigned int>(trim ? numlet::TrimZeros(buffer, n, true) : n);
}

NUMLET_DIRECT_INLINE unsigned int WritePipeline(double value, const numlet::FormatSettings& s,
                                                char* buffer, int size)
{
    const numlet::FormattedText result =
        numlet::FormatText(buffer, static_cast<std::uint32_t>(size), value, s);
    if (result.written) return static_cast<unsigned int>(result.length);
    buffer[0] = '\0';
    return 0;
}

// The pipeline alone, where the direct text has been tried or cannot be.
NUMLET_HAND_OVER unsigned int FormatSettingsPipeline(double value, int representation,
                                                       int precision, int digits,
                                                       unsigned long flags, char* buffer,
                                                       int size)
{
    return WritePipeline(value, numlet::SettingsFromFlags(representation, precision, digits, flags),
                         buffer, size);
}

// The options export where a direct text may be had: out of line, so that
// the other forms' calls save no registers for it.
NUMLET_OUT_OF_LINE unsigned int FormatDirectOrPipeline(double value,
                                                       const numlet::FormatSettings& s,
                                                       char* buffer, int size)
{
    numlet::DirectFixed direct;
    if (numlet::ChooseDirectFixed(value, s, &direct)) return WriteDirect(buffer, size, direct, s.trim);
    return WritePipeline(value, s, buffer, size);
}

// The direct texts that fNumletIntoBuffer does not write inline: with a
// field, trimmed, long, at 8 or 9 places, or of representation 3.
NUMLET_OUT_OF_LINE unsigned int FormatDirectOrPipeline(double value, numlet::DirectLayout layout,
                                                       int representation, int precision,
                                                       int digits, unsigned long flags,
                                                       char* buffer, int size)
{
    numlet::DirectFixed direct;
    if (numlet::ChooseDirect(value, layout, precision < 0 ? digits : precision, digits,
                             (flags & FMT_FIELD_WIDTH) != 0, &direct)) {
        return WriteDirect(buffer, size, direct, (flags & FMT_TRIM_ZEROS) != 0);
    }
    return FormatSettingsPipeline(value, representation, precision, digits, flags, buffer, size);
}

// Representation 3 always in exponent form, counting decimals, from the
// 17-digit integer straight into the buffer, as the pipeline's choice and
// writers make them: the plain scientific form at 0 to
// kScientificIntegerDecimals decimals of a finite value, and the engineering
// form where EngineeringFromInteger holds. Each takes the pipeline where it
// does not apply.
NUMLET_HAND_OVER unsigned int FormatScientificDirect(double value, int representation,
                                                       int precision, int digits,
                                                       unsigned long flags, char* buffer,
                                                       int size)
{
    const int places = precision < 0 ? digits : precision;
    if (static_cast<unsigned>(places) > static_cast<unsigned>(numlet::kScientificIntegerDecimals) ||
        !std::isfinite(value)) {
        return FormatSettingsPipeline(value, representation, precision, digits, flags, buffer, size);
    }
    const char point = numlet::platform::CurrentDecimalPoint();
    const std::size_t n = numlet::forms::WriteScientificText(
        buffer, value, numlet::numeric::ToDecimal17(value), places, point);
    return static_cast<unsigned int>(
        (flags & FMT_TRIM_ZEROS) != 0 ? numlet::TrimZeros(buffer, n, true) : n);
}

NUMLET_HAND_OVER std::size_t FormatEngineeringDirect(double value, int representation,
                                                       int precision, int digits,
                                                       unsigned long flags, char* buffer,
                                                       int size)
{
    const int places = precision < 0 ? digits : precision;
    if (!numlet::EngineeringFromInteger(value, places, static_cast<std::uint32_t>(size))) {
        return FormatSettingsPipeline(value, representation, precision, digits, flags, buffer, size);
    }
    const numlet::PlacesDigits d =
        numlet::DigitsAtPlaces(numlet::numeric::ToDecimal17(value), places);
    if (numlet::HasEngineeringExponent(d)) {
        return numlet::forms::WriteEngineeringInteger(buffer, d, places,
                                                      std::signbit(value) ? '-' : ' ');
    }
    // The pipeline's fixed text at these places, trimmed: the direct one
    // without its trailing zeros. It always is one: without digits the
    // magnitude is below 10^-places, and with an exponent of 0 below 10^3,
    // so that value * 10^places stays below 10^12, far from kDirectLimit.
    numlet::DirectFixed direct{};
    numlet::DirectRounding rounded;
    numlet::RoundToDirect(value, places, &direct, &rounded);
    return numlet::forms::WriteTrimmedMantissa(buffer, direct.whole, direct.places, direct.sign, 0);
}

// Representation 2, the pipeline's leaf and writer without the settings and
// the form choice.
inline unsigned int WriteSignificantDirect(double value, int count, bool wholeNumber,
                                           char* buffer)
{
    const numlet::SignificantChoice choice = numlet::ChooseSignificant(value, count, wholeNumber);
    if (choice.count == 0) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<unsigned int>(numlet::forms::WriteSignificantValue(
        buffer, value, choice.count, choice.pointWithoutDigits));
}

// The pipeline, where no direct fixed text can be had or it has been tried:
// representation 2 and representation 3's exponent forms first straight to
// their writers.
NUMLET_HAND_OVER unsigned int FormatPipeline(double value, int representation, int precision,
                                               int digits, unsigned long flags, char* buffer,
                                               int size)
{
    if (representation == eRepSignificantDigits) {
        return WriteSignificantDirect(value, numlet::kSettingsSignificantDigits,
                                      (flags & FMT_WHOLE_NUMBER) != 0, buffer);
    }
    if (representation == eRepScientific &&
        (flags & (FMT_ALWAYS_EXPONENT | FMT_SIGNIFICANT)) == FMT_ALWAYS_EXPONENT) {
        if ((flags & FMT_ENGINEERING) != 0) {
            return static_cast<unsigned int>(FormatEngineeringDirect(
                value, representation, precision, digits, flags, buffer, size));
        }
        return FormatScientificDirect(value, representation, precision, digits, flags, buffer, size);
    }
    return FormatSettingsPipeline(value, representation, precision, digits, flags, buffer, size);
}

// The call in the library's floating-point mode, its buffer checked:
// ChooseDirectFixed from the arguments, without the settings, else the
// pipeline, straight away where there can be no direct text.
NUMLET_DIRECT_INLINE unsigned int FormatInMode(double value, int representation, int precision,
                                               int digits, unsigned long flags, char* buffer,
                                               int size)
{
    numlet::DirectLayout layout;
    if ((flags & FMT_WHOLE_NUMBER) != 0 ||
        !numlet::DirectLayoutOf(representation,
                                (flags & (FMT_ALWAYS_EXPONENT | FMT_SIGNIFICANT)) != 0, &layout)) {
        return FormatPipeline(value, representation, precision, digits, flags, buffer, size);
    }
    return FormatDirectOrPipeline(value, layout, representation, precision, digits, flags, buffer,
                                  size);
}

// The whole call under the guard.
NUMLET_OUT_OF_LINE unsigned int FormatGuarded(double value, int representation, int precision,
                                              int digits, unsigned long flags, char* buffer,
                                              int size)
{
    const numlet::platform::RoundToNearestScope roundToNearest;
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    return FormatInMode(value, representation, precision, digits, flags, buffer, size);
}

} // namespace

// In the library's floating-point mode already (the common case) the guard
// has nothing to do, and representations 0 and 1 with a short direct text
// (no field, no trimming) are written inline with no call, so that no
// register is saved for them; everything else is one call at the end.
unsigned int fNumletIntoBuffer(double value, eRepresentation representation,
                               int precision, int digits, unsigned long flags,
                               char* buffer, int size)
{
    if (!numlet::platform::RoundToNearestScope::CallerModeIsLibraryMode()) {
        return FormatGuarded(value, representation, precision, digits, flags, buffer, size);
    }
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    const int places = precision < 0 ? digits : precision;
    if ((representation != eRepDecimalPlaces && representation != eRepFixedPoint) ||
        (flags & (FMT_WHOLE_NUMBER | FMT_FIELD_WIDTH | FMT_TRIM_ZEROS)) != 0 ||
        !numlet::IsShortScaledWhole(0, places)) {
        return FormatInMode(value, representation, precision, digits, flags, buffer, size);
    }
    numlet::DirectFixed direct;
    if (numlet::ChooseDirect(value,
                             representation == eRepDecimalPlaces ? numlet::DirectLayout::kDecimalPlaces
                                                                 : numlet::DirectLayout::kFixedPoint,
                             places, digits, false, &direct) &&
        numlet::IsShortScaledWhole(direct.whole, places)) {
        return static_cast<unsigned int>(numlet::WriteShortScaledWholeText(
            buffer, static_cast<std::uint32_t>(direct.whole), direct.places, direct.point,
            direct.sign));
    }
    // The pipeline's choice gives the same direct texts: no second try.
    return FormatPipeline(value, representation, precision, digits, flags, buffer, size);
}

unsigned int fNumletNewIntoBuffer(INumericValueFormatOptions* options,
                                  double value, char* buffer, int size,
                                  bool noDecimals)
{
    numlet::platform::RoundToNearestScope roundToNearest;
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    const numlet::FormatSettings s =
        numlet::SettingsInCallerMode(options, roundToNearest, noDecimals);
    numlet::DirectLayout layout;
    if (numlet::DirectLayoutOf(s, &layout)) return FormatDirectOrPipeline(value, s, buffer, size);
    if (s.representation == eRepSignificantDigits) {
        return WriteSignificantDirect(value, s.significantDigits, s.wholeNumber, buffer);
    }
    return WritePipeline(value, s, buffer, size);
}
