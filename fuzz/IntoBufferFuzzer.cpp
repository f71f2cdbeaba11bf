// fNumletIntoBuffer with every argument from the input and the buffer
// allocated at exactly `size` bytes.
//
// Input: control byte (bit 0 null buffer, bit 1 negative size), size (2
// bytes), value (8 bytes, IEEE bits), representation, precision and digits
// (Input::Int each), flags (8 bytes).
#include "FormatCheck.h"

#include <cmath>
#include <optional>

using numlet::fuzz::ExactBuffer;
using numlet::fuzz::Input;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const std::uint8_t control = in.Byte();
    const int bufferSize = numlet::fuzz::BufferSize(in, (control & 2) != 0);
    const double value = in.Double();
    const int representation = in.Int();
    const int precision = in.Int();
    const int digits = in.Int();
    const unsigned long flags = static_cast<unsigned long>(in.Unsigned(8));

    std::optional<ExactBuffer> buffer;
    if ((control & 1) == 0) buffer.emplace(bufferSize < 0 ? 0 : static_cast<std::size_t>(bufferSize));
    const unsigned result = fNumletIntoBuffer(
        value, static_cast<eRepresentation>(representation), precision, digits, flags,
        buffer ? buffer->data() : nullptr, bufferSize);
    numlet::fuzz::CheckBufferResult(result, buffer ? &*buffer : nullptr, bufferSize);

    if (buffer && bufferSize >= NUMLET_MIN_BUFFER_SIZE) {
        if (representation < 0 || representation > 3) NUMLET_FUZZ_CHECK(result == 0);
        if (representation == eRepSignificantDigits && !std::isfinite(value))
            NUMLET_FUZZ_CHECK(result == 0);
    }
    return 0;
}
