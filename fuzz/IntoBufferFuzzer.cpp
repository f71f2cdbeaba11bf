// fNumletIntoBuffer with every argument from the input and the buffer
// allocated at exactly `size` bytes.
//
// Input: control byte (bit 0 null buffer, bit 1 negative size), size (2
// bytes), value (8 bytes, IEEE bits), representation, precision and digits
// (Input::Int each), flags (8 bytes).
#include "FormatCheck.h"

#include "format/FixedText.h"
#include "format/Rounding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
        const int places = precision < 0 ? digits : precision;
        const bool countsDigits = representation == eRepScientific && (flags & FMT_SIGNIFICANT) != 0;
        // A text that was cut at the buffer and then lost its trailing
        // zeros can be short; only texts whose longest untrimmed form fits
        // (309 integer digits, a point, the decimals or digits, an exponent
        // and a field) are read for their meaning.
        const long long field = representation == eRepFixedPoint && (flags & FMT_FIELD_WIDTH) != 0
            ? std::llabs(static_cast<long long>(digits)) : 0;
        const long long longest = 330 + std::max<long long>({places, precision, 0}) + field;
        const bool uncut = result > 0 && longest < bufferSize - 1;
        if (uncut && std::isfinite(value) && representation >= 0 && representation <= 3 &&
            representation != eRepSignificantDigits && (places >= 0 || countsDigits)) {
            // The exponent forms round their mantissa (a digit and its
            // decimals) before they scale it for engineering.
            const int count = countsDigits ? (precision < 1 ? 1 : precision)
                : representation == eRepScientific && places < INT_MAX ? places + 1 : 0;
            numlet::fuzz::CheckMeaning(buffer->data(), result, value, countsDigits ? -1 : places,
                                       count);
        }
    }

    // A direct fixed text, where the rounding allows one, is the text of
    // the digit conversion of the rounded value.
    const int places = precision < 0 ? digits : precision;
    const numlet::RoundedDecimals rounded = numlet::RoundDecimals(places, value);
    if (numlet::HasDirectText(places, rounded.whole)) {
        char direct[numlet::kShortTextRoom];
        const std::size_t n = numlet::WriteScaledWholeText(
            direct, static_cast<std::uint64_t>(std::fabs(rounded.whole)), places, '.', ' ');
        char general[64];
        numlet::numeric::BoundedWriter out(general, sizeof general);
        numlet::WriteFixedText(out, numlet::numeric::ToDecimalPlaces(std::fabs(rounded.value), places),
                               false);
        NUMLET_FUZZ_CHECK(out.Finish() == n && std::memcmp(direct, general, n) == 0);
    }
    return 0;
}
