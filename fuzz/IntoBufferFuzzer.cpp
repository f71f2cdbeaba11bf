// fNumletIntoBuffer with every argument from the input and the buffer
// allocated at exactly `size` bytes.
//
// Input: control byte (bit 0 null buffer, bit 1 negative size), size (2
// bytes), value (8 bytes, IEEE bits), representation, precision and digits
// (Input::Int each), flags (8 bytes).
//
// Checks: the buffer contract; the meaning of every uncut text; the exact
// text of representation 2 and of the plain scientific form against the
// models of FormatModel.h; the layout and the form choice of the
// decimal-place forms; the direct fixed text against the general one.
#include "FormatCheck.h"
#include "FormatModel.h"

#include "format/FixedText.h"
#include "format/Rounding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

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
            // The engineering mantissa at decimals is double arithmetic on
            // the 17 digits: read back, divided by a power of ten, rounded
            // through x 10^p and back, then scaled by 10 or 100. Each step
            // may be off by half an ulp, and 10^p above 10^22 is inexact.
            const bool engineeringDecimals = representation == eRepScientific &&
                (flags & FMT_ENGINEERING) != 0 && !countsDigits;
            numlet::fuzz::CheckMeaning(buffer->data(), result, value, countsDigits ? -1 : places,
                                       count, engineeringDecimals ? 1.5e-15L : 4e-16L);
        }
    }

    if (buffer && bufferSize >= NUMLET_MIN_BUFFER_SIZE && std::isfinite(value)) {
        const std::string text(buffer->data(), result);
        const int p = precision < 0 ? digits : precision;
        const unsigned long kForm = FMT_ALWAYS_EXPONENT | FMT_SIGNIFICANT | FMT_ENGINEERING;
        // The exact texts: representation 2, and the plain scientific form
        // at up to 16 decimals.
        if (representation == eRepSignificantDigits) {
            NUMLET_FUZZ_CHECK(text == numlet::fuzz::SignificantText(value, (flags & FMT_WHOLE_NUMBER) != 0));
        }
        if (representation == eRepScientific && (flags & kForm) == FMT_ALWAYS_EXPONENT) {
            const int decimals = p < 0 ? 6 : p;
            if (decimals <= 16) {
                NUMLET_FUZZ_CHECK(text == numlet::fuzz::ScientificText(value, decimals,
                                                                        (flags & FMT_TRIM_ZEROS) != 0));
            }
        }
        // The layout of the decimal-place forms at 0 to 20 places, written
        // untrimmed and not as whole numbers: the sign column, the exponent
        // form exactly where the form choice's range rule puts it, and
        // otherwise `p` decimals.
        const bool automatic = representation == eRepScientific && (flags & kForm) == 0;
        if ((representation == eRepDecimalPlaces || automatic) && p >= 0 && p <= 20 &&
            (flags & (FMT_TRIM_ZEROS | FMT_WHOLE_NUMBER)) == 0 && (!automatic || (digits >= 1 && digits <= 20))) {
            const double rounded = numlet::fuzz::RoundedAt(value, p);
            if (std::isfinite(rounded)) {
                const bool exponent = automatic ? numlet::fuzz::AutomaticUsesExponent(rounded, digits)
                                                : numlet::fuzz::DecimalPlacesUsesExponent(rounded);
                NUMLET_FUZZ_CHECK(!text.empty() && text[0] == (std::signbit(rounded) ? '-' : ' '));
                NUMLET_FUZZ_CHECK((text.find('e') != std::string::npos) == exponent);
                if (!exponent) {
                    const std::size_t point = text.find('.');
                    NUMLET_FUZZ_CHECK(p == 0 ? point == std::string::npos
                                             : point != std::string::npos &&
                                                   text.size() - point - 1 == static_cast<std::size_t>(p));
                    // Below 10^15 units of the last place the digits are
                    // those of the rounded whole number, so they read back
                    // as the rounded value.
                    if (std::fabs(rounded) * numlet::fuzz::Power(p) < 1e15) {
                        NUMLET_FUZZ_CHECK(std::strtod(text.c_str(), nullptr) == rounded);
                    }
                }
            }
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
