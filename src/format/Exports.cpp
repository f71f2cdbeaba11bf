// The two buffer exports: a formatter item on the stack writes straight
// into the caller's buffer.
#include "format/Item.h"

#include <cstring>

namespace {

unsigned int MoveToStart(char* buffer, const char* result)
{
    std::size_t length = 0;
    if (result != nullptr) {
        length = std::strlen(result);
        std::memmove(buffer, result, length);
    }
    buffer[length] = '\0';
    return static_cast<unsigned int>(length);
}

// A stack item borrowing the caller's buffer, with a zeroed scratch block of
// size + 1 bytes that its destructor frees on every way out.
struct BufferItem : numlet::QINumletItem_c {
    BufferItem(char* buffer, int size)
        : QINumletItem_c(buffer, static_cast<std::uint32_t>(size), false)
    {
        scratch = AllocateBlock(static_cast<std::size_t>(size) + 1, true);
    }
};

} // namespace

unsigned int fNumletIntoBuffer(double value, eRepresentation representation,
                               int precision, int digits, unsigned long flags,
                               char* buffer, int size)
{
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    BufferItem item(buffer, size);
    return MoveToStart(buffer, item.FormatWithSettings(value, representation, precision,
                                                       digits, flags));
}

unsigned int fNumletNewIntoBuffer(INumericValueFormatOptions* options,
                                  double value, char* buffer, int size,
                                  bool noDecimals)
{
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) return NUMLET_BUFFER_ERROR;
    BufferItem item(buffer, size);
    return MoveToStart(buffer, item.FormatWithOptions(options, value, noDecimals));
}
