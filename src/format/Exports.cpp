// The two buffer exports: a formatter item on the stack writes the text
// straight into the caller's buffer. Nothing is allocated: the item's digit
// area lives on the stack.
#include "format/CallerModeOptions.h"
#include "format/Item.h"
#include "platform/FloatingPoint.h"

namespace {

struct BufferItem : numlet::QINumletItem_c {
    BufferItem(char* buffer, int size)
        : QINumletItem_c(buffer, static_cast<std::uint32_t>(size), false)
    {
        scratch = digitArea;
    }
    ~BufferItem() override { scratch = nullptr; }

    // The length of the text the call left in the buffer.
    unsigned int Result(const char* result)
    {
        if (result != nullptr) return length;
        text[0] = '\0';
        return 0;
    }

    char digitArea[numlet::kDigitAreaSize];
};

} // namespace

unsigned int fNumletIntoBuffer(double value, eRepresentation representation,
                               int precision, int digits, unsigned long flags,
                               char* buffer, int size)
{
    const numlet::platform::RoundToNearestScope roundToNearest;
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    BufferItem item(buffer, size);
    return item.Result(item.FormatWithSettings(value, representation, precision, digits, flags));
}

unsigned int fNumletNewIntoBuffer(INumericValueFormatOptions* options,
                                  double value, char* buffer, int size,
                                  bool noDecimals)
{
    numlet::platform::RoundToNearestScope roundToNearest;
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    BufferItem item(buffer, size);
    numlet::CallerModeOptions callerMode(options, roundToNearest);
    return item.Result(item.FormatWithOptions(callerMode.Options(), value, noDecimals));
}
