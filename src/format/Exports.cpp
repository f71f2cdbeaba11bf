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

inline unsigned int FormatIntoBuffer(double value, const numlet::FormatSettings& s, char* buffer,
                                     int size)
{
    const std::uint32_t capacity = static_cast<std::uint32_t>(size);
    numlet::DirectFixed direct;
    if (numlet::ChooseDirectFixed(value, s, &direct)) {
        const std::size_t n = numlet::forms::WriteDirectFixedText(buffer, capacity, direct);
        return static_cast<unsigned int>(s.trim ? numlet::TrimZeros(buffer, n, true) : n);
    }
    const numlet::FormattedText result = numlet::FormatText(buffer, capacity, value, s);
    if (result.written) return static_cast<unsigned int>(result.length);
    buffer[0] = '\0';
    return 0;
}

} // namespace

unsigned int fNumletIntoBuffer(double value, eRepresentation representation,
                               int precision, int digits, unsigned long flags,
                               char* buffer, int size)
{
    const numlet::platform::RoundToNearestScope roundToNearest;
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    return FormatIntoBuffer(value, numlet::SettingsFromFlags(representation, precision, digits, flags),
                            buffer, size);
}

unsigned int fNumletNewIntoBuffer(INumericValueFormatOptions* options,
                                  double value, char* buffer, int size,
                                  bool noDecimals)
{
    numlet::platform::RoundToNearestScope roundToNearest;
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    return FormatIntoBuffer(value, numlet::SettingsInCallerMode(options, roundToNearest, noDecimals),
                            buffer, size);
}
