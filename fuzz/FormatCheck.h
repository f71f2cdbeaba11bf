// The contract of a buffer export's result, shared by the numeric targets.
#ifndef NUMLET_FUZZ_FORMATCHECK_H
#define NUMLET_FUZZ_FORMATCHECK_H

#include "FuzzInput.h"

#include "Numlet.h"

namespace numlet::fuzz {

// A size read from the input: 0 to 4096 bytes, or with `negative` a size
// below zero.
inline int BufferSize(Input& in, bool negative)
{
    const int raw = static_cast<int>(in.Unsigned(2));
    if (negative) return raw == 0xFFFF ? INT_MIN : -1 - raw;
    return raw % 4097;
}

// Checks what a buffer export left: the error result with nothing written
// for a missing or small buffer, otherwise a terminated ASCII text inside
// the buffer whose length is the result. Returns that length.
inline std::size_t CheckBufferResult(unsigned result, ExactBuffer* buffer, int size)
{
    if (buffer == nullptr || size < NUMLET_MIN_BUFFER_SIZE) {
        NUMLET_FUZZ_CHECK(result == NUMLET_BUFFER_ERROR);
        NUMLET_FUZZ_CHECK(buffer == nullptr || buffer->Untouched());
        return 0;
    }
    NUMLET_FUZZ_CHECK(result < static_cast<unsigned>(size));
    NUMLET_FUZZ_CHECK(buffer->TextLength() == result);
    for (unsigned i = 0; i < result; ++i) {
        const unsigned char c = static_cast<unsigned char>(buffer->data()[i]);
        NUMLET_FUZZ_CHECK(c >= 0x20 && c < 0x7f);
    }
    return result;
}

} // namespace numlet::fuzz

#endif
