// The two buffer exports: the settings are decoded once and the pipeline
// writes the text straight into the caller's buffer. Decimal places with a
// direct text take the short way to their writer. Nothing is allocated.
#include "format/Pipeline.h"

namespace {

unsigned int FormatIntoBuffer(double value, const numlet::FormatSettings& s, char* buffer, int size)
{
    const std::uint32_t capacity = static_cast<std::uint32_t>(size);
    numlet::FormChoice direct;
    const numlet::FormattedText result = numlet::ChooseDirectFixed(value, s, &direct)
        ? numlet::WriteForm(buffer, capacity, direct)
        : numlet::FormatText(buffer, capacity, value, s);
    if (result.written) return static_cast<unsigned int>(result.length);
    buffer[0] = '\0';
    return 0;
}

} // namespace

unsigned int fNumletIntoBuffer(double value, eRepresentation representation,
                               int precision, int digits, unsigned long flags,
                               char* buffer, int size)
{
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    return FormatIntoBuffer(value, numlet::SettingsFromFlags(representation, precision, digits, flags),
                            buffer, size);
}

unsigned int fNumletNewIntoBuffer(INumericValueFormatOptions* options,
                                  double value, char* buffer, int size,
                                  bool noDecimals)
{
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    return FormatIntoBuffer(value, numlet::SettingsFromOptions(options, noDecimals), buffer, size);
}
