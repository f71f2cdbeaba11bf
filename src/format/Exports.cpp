// The two buffer exports: the settings are decoded once and the pipeline
// writes the text straight into the caller's buffer. Nothing is allocated.
//
// The fast entry: decimal places with a direct text (ChooseDirectFixed) go
// straight to their writer, all of it inline here, so that the settings
// stay in registers; everything else takes the whole pipeline.
#include "format/CallerModeOptions.h"
#include "format/FixedText.h"
#include "format/Pipeline.h"
#include "format/forms/Forms.h"
#include "platform/FloatingPoint.h"

namespace {

#if defined(__GNUC__)
#define NUMLET_COLD __attribute__((noinline, cold))
#else
#define NUMLET_COLD
#endif

inline unsigned int WriteDirect(char* buffer, int size, const numlet::DirectFixed& direct,
                                bool trim)
{
    const std::size_t n =
        numlet::forms::WriteDirectFixedText(buffer, static_cast<std::uint32_t>(size), direct);
    return static_cast<unsigned int>(trim ? numlet::TrimZeros(buffer, n, true) : n);
}

// The direct texts other than a short one without field and trimming.
NUMLET_COLD unsigned int WriteOtherDirect(char* buffer, int size, numlet::DirectFixed direct,
                                          bool trim)
{
    return WriteDirect(buffer, size, direct, trim);
}

unsigned int WritePipeline(double value, const numlet::FormatSettings& s, char* buffer, int size)
{
    const numlet::FormattedText result =
        numlet::FormatText(buffer, static_cast<std::uint32_t>(size), value, s);
    if (result.written) return static_cast<unsigned int>(result.length);
    buffer[0] = '\0';
    return 0;
}

// Out of line, from the arguments, so that the settings of the direct text
// stay in registers: the flags are decoded a second time only here.
NUMLET_COLD unsigned int FormatFromFlags(double value, int representation, int precision,
                                         int digits, unsigned long flags, char* buffer, int size)
{
    return WritePipeline(value, numlet::SettingsFromFlags(representation, precision, digits, flags),
                         buffer, size);
}

} // namespace

namespace {

// ChooseDirectFixed from the arguments, without the settings.
NUMLET_DIRECT_INLINE bool ChooseDirectFromFlags(double value, int representation, int precision,
                                                int digits, unsigned long flags,
                                                numlet::DirectFixed* direct)
{
    numlet::DirectLayout layout;
    return (flags & FMT_WHOLE_NUMBER) == 0 &&
           numlet::DirectLayoutOf(representation,
                                  (flags & (FMT_ALWAYS_EXPONENT | FMT_SIGNIFICANT)) != 0, &layout) &&
           numlet::ChooseDirect(value, layout, precision < 0 ? digits : precision, digits,
                                (flags & FMT_FIELD_WIDTH) != 0, direct);
}

// The whole call under the guard.
NUMLET_COLD unsigned int FormatGuarded(double value, int representation, int precision, int digits,
                                       unsigned long flags, char* buffer, int size)
{
    const numlet::platform::RoundToNearestScope roundToNearest;
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    numlet::DirectFixed direct;
    if (ChooseDirectFromFlags(value, representation, precision, digits, flags, &direct)) {
        return WriteDirect(buffer, size, direct, (flags & FMT_TRIM_ZEROS) != 0);
    }
    return WritePipeline(value, numlet::SettingsFromFlags(representation, precision, digits, flags),
                         buffer, size);
}

} // namespace

// In the library's floating-point mode already (the common case) the guard
// has nothing to do, and a short direct text is written inline with no call,
// so that no register is saved for it; everything else is a call at the end.
unsigned int fNumletIntoBuffer(double value, eRepresentation representation,
                               int precision, int digits, unsigned long flags,
                               char* buffer, int size)
{
    if (!numlet::platform::RoundToNearestScope::CallerModeIsLibraryMode()) {
        return FormatGuarded(value, representation, precision, digits, flags, buffer, size);
    }
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    numlet::DirectFixed direct;
    if (ChooseDirectFromFlags(value, representation, precision, digits, flags, &direct)) {
        const bool trim = (flags & FMT_TRIM_ZEROS) != 0;
        if (direct.width != 0 || trim || !numlet::IsShortScaledWhole(direct.whole, direct.places)) {
            return WriteOtherDirect(buffer, size, direct, trim);
        }
        return static_cast<unsigned int>(numlet::WriteShortScaledWholeText(
            buffer, static_cast<std::uint32_t>(direct.whole), direct.places, direct.point,
            direct.sign));
    }
    return FormatFromFlags(value, representation, precision, digits, flags, buffer, size);
}

unsigned int fNumletNewIntoBuffer(INumericValueFormatOptions* options,
                                  double value, char* buffer, int size,
                                  bool noDecimals)
{
    numlet::platform::RoundToNearestScope roundToNearest;
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    numlet::CallerModeOptions callerMode(options, roundToNearest);
    const numlet::FormatSettings s = numlet::SettingsFromOptions(callerMode.Options(), noDecimals);
    numlet::DirectFixed direct;
    if (numlet::ChooseDirectFixed(value, s, &direct)) return WriteDirect(buffer, size, direct, s.trim);
    return WritePipeline(value, s, buffer, size);
}
