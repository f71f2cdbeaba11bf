// fNumletNewIntoBuffer and fNumlet through an options host whose answers
// come from the input, checked against fNumletIntoBuffer with the same
// settings and against each other.
//
// Input: control byte (bit 0 null buffer, bit 1 negative size, bit 2
// noDecimals, bit 3 a host that reads a new answer from the input at every
// call), size (2 bytes), value (8 bytes), then the answers: representation,
// precision and digits (Input::Int each) and one byte whose bits 0-5 answer
// ShowTrailingZeros, AlwaysExponent, UseEngineering, UseSignificantDigits,
// UseFieldWidth and UseWholeNumber.
#include "FormatCheck.h"

#include <cstring>
#include <optional>

using numlet::fuzz::ExactBuffer;
using numlet::fuzz::Input;

namespace {

class FuzzedOptions final : public INumericValueFormatOptions {
public:
    FuzzedOptions(Input& in, bool changing) : in_(in), changing_(changing)
    {
        representation_ = in.Int();
        precision_ = in.Int();
        digits_ = in.Int();
        switches_ = in.Byte();
    }

    int GetRepresentation() override { return Answer(representation_); }
    int GetPrecision() override { return Answer(precision_); }
    int GetDigits() override { return Answer(digits_); }
    bool ShowTrailingZeros() override { return Switch(0); }
    bool AlwaysExponent() override { return Switch(1); }
    bool UseEngineering() override { return Switch(2); }
    bool UseSignificantDigits() override { return Switch(3); }
    bool UseFieldWidth() override { return Switch(4); }
    bool UseWholeNumber() override { return Switch(5); }

    // The flag bits fNumletIntoBuffer takes for the same answers.
    unsigned long Flags() const
    {
        unsigned long flags = 0;
        if (!Bit(0)) flags |= FMT_TRIM_ZEROS;
        if (Bit(1)) flags |= FMT_ALWAYS_EXPONENT;
        if (Bit(2)) flags |= FMT_ENGINEERING;
        if (Bit(3)) flags |= FMT_SIGNIFICANT;
        if (Bit(4)) flags |= FMT_FIELD_WIDTH;
        if (Bit(5)) flags |= FMT_WHOLE_NUMBER;
        return flags;
    }

    int representation_;
    int precision_;
    int digits_;

private:
    int Answer(int fixed) { return changing_ ? in_.Int() : fixed; }
    bool Switch(int bit) { return changing_ ? in_.Bool() : Bit(bit); }
    bool Bit(int bit) const { return ((switches_ >> bit) & 1) != 0; }

    Input& in_;
    bool changing_;
    std::uint8_t switches_;
};

// fNumlet formats as fNumletNewIntoBuffer does into 352 bytes; it returns
// null where that leaves no text because the representation has none.
void CheckKeptText(FuzzedOptions& options, double value)
{
    ExactBuffer expected(NUMLET_MIN_BUFFER_SIZE);
    const unsigned length =
        fNumletNewIntoBuffer(&options, value, expected.data(), NUMLET_MIN_BUFFER_SIZE, false);
    const char* kept = fNumlet(&options, value);
    if (kept == nullptr) {
        NUMLET_FUZZ_CHECK(length == 0);
        return;
    }
    NUMLET_FUZZ_CHECK(std::memchr(kept, '\0', NUMLET_MIN_BUFFER_SIZE) != nullptr);
    NUMLET_FUZZ_CHECK(std::strlen(kept) == length);
    NUMLET_FUZZ_CHECK(std::memcmp(kept, expected.data(), length) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const std::uint8_t control = in.Byte();
    const int bufferSize = numlet::fuzz::BufferSize(in, (control & 2) != 0);
    const bool noDecimals = (control & 4) != 0;
    const bool changing = (control & 8) != 0;
    const double value = in.Double();
    FuzzedOptions options(in, changing);

    std::optional<ExactBuffer> buffer;
    if ((control & 1) == 0) buffer.emplace(bufferSize < 0 ? 0 : static_cast<std::size_t>(bufferSize));
    const unsigned result = fNumletNewIntoBuffer(&options, value, buffer ? buffer->data() : nullptr,
                                                 bufferSize, noDecimals);
    const std::size_t length =
        numlet::fuzz::CheckBufferResult(result, buffer ? &*buffer : nullptr, bufferSize);
    if (changing) {
        // A host that answers differently at every call still gets a
        // terminated text or null.
        const char* kept = fNumlet(&options, value);
        if (kept != nullptr) NUMLET_FUZZ_CHECK(std::memchr(kept, '\0', NUMLET_MIN_BUFFER_SIZE) != nullptr);
        return 0;
    }
    CheckKeptText(options, value);
    if (!buffer || bufferSize < NUMLET_MIN_BUFFER_SIZE) return 0;

    // The same settings as plain arguments give the same text; only
    // representation 2 differs, which counts GetDigits digits here and 20
    // there.
    const int rep = options.representation_;
    if (rep == eRepSignificantDigits && options.digits_ != 20) return 0;
    const bool zeroPrecision = noDecimals && rep != eRepFixedPoint && rep != eRepSignificantDigits;
    ExactBuffer plain(static_cast<std::size_t>(bufferSize));
    const unsigned plainResult = fNumletIntoBuffer(
        value, static_cast<eRepresentation>(rep), zeroPrecision ? 0 : options.precision_,
        options.digits_, options.Flags(), plain.data(), bufferSize);
    NUMLET_FUZZ_CHECK(plainResult == result);
    NUMLET_FUZZ_CHECK(std::memcmp(plain.data(), buffer->data(), length + 1) == 0);
    return 0;
}
