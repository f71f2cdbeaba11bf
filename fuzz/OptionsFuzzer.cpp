// fNumletNewIntoBuffer and fNumlet through an options host whose answers
// come from the input, checked against fNumletIntoBuffer with the same
// settings and against each other, and for the getters they call: none for
// a missing or too small buffer, else each of the nine once, in the fixed
// order (GetDigits, GetRepresentation, GetPrecision, UseWholeNumber,
// AlwaysExponent, UseSignificantDigits, UseEngineering, UseFieldWidth,
// ShowTrailingZeros), whatever the answers.
//
// Input: control byte (bit 0 null buffer, bit 1 negative size, bit 2
// noDecimals, bit 3 a host that reads a new answer from the input at every
// call), size (2 bytes), value (8 bytes), then the answers: representation,
// precision and digits (Input::Int each) and one byte whose bits 0-5 answer
// ShowTrailingZeros, AlwaysExponent, UseEngineering, UseSignificantDigits,
// UseFieldWidth and UseWholeNumber.
#include "FormatCheck.h"

#include "hosts/PlainHosts.h"

#include <cstring>
#include <iterator>
#include <optional>

using numlet::fuzz::ExactBuffer;
using numlet::fuzz::Input;
using numlet::hosts::FormatSettings;

namespace {

const char* const kGetterOrder[] = {"GetDigits",         "GetRepresentation", "GetPrecision",
                                    "UseWholeNumber",    "AlwaysExponent",    "UseSignificantDigits",
                                    "UseEngineering",    "UseFieldWidth",     "ShowTrailingZeros"};
constexpr std::size_t kGetters = std::size(kGetterOrder);

// Records the getters called (the first 16 of them, and their count); with
// `changing`, each call first reads the getter's answer from the input.
struct GetterLog {
    Input* changing = nullptr;
    const char* calls[16] = {};
    std::size_t count = 0;

    void Called(const char* getter, FormatSettings& s)
    {
        if (count < std::size(calls)) calls[count] = getter;
        ++count;
        if (changing != nullptr) Reanswer(getter, s);
    }

    void Reanswer(const char* getter, FormatSettings& s)
    {
        struct Answer {
            const char* getter;
            int FormatSettings::*number;
            bool FormatSettings::*flag;
        };
        static const Answer answers[] = {
            {"GetRepresentation", &FormatSettings::representation, nullptr},
            {"GetPrecision", &FormatSettings::precision, nullptr},
            {"GetDigits", &FormatSettings::digits, nullptr},
            {"ShowTrailingZeros", nullptr, &FormatSettings::trimZeros},
            {"AlwaysExponent", nullptr, &FormatSettings::alwaysExponent},
            {"UseEngineering", nullptr, &FormatSettings::engineering},
            {"UseSignificantDigits", nullptr, &FormatSettings::significant},
            {"UseFieldWidth", nullptr, &FormatSettings::fieldWidth},
            {"UseWholeNumber", nullptr, &FormatSettings::wholeNumber},
        };
        for (const Answer& a : answers) {
            if (std::strcmp(a.getter, getter) != 0) continue;
            if (a.number != nullptr) s.*a.number = changing->Int();
            else s.*a.flag = changing->Bool();
        }
    }

    // The getters since the last check are the nine in their order, or
    // none at all.
    void ExpectCalls(bool called)
    {
        NUMLET_FUZZ_CHECK(count == (called ? kGetters : 0));
        for (std::size_t i = 0; i < count && i < kGetters; ++i)
            NUMLET_FUZZ_CHECK(std::strcmp(calls[i], kGetterOrder[i]) == 0);
        count = 0;
    }
};

using FuzzedOptions = numlet::hosts::BasicFormatHost<GetterLog>;

// The answers of the input: bit 0 of the switches is ShowTrailingZeros,
// so that a set bit keeps the zeros.
FormatSettings ReadAnswers(Input& in)
{
    FormatSettings s;
    s.representation = in.Int();
    s.precision = in.Int();
    s.digits = in.Int();
    const std::uint8_t switches = in.Byte();
    s.trimZeros = (switches & 1) == 0;
    s.alwaysExponent = (switches & 2) != 0;
    s.engineering = (switches & 4) != 0;
    s.significant = (switches & 8) != 0;
    s.fieldWidth = (switches & 16) != 0;
    s.wholeNumber = (switches & 32) != 0;
    return s;
}


// fNumlet formats as fNumletNewIntoBuffer does into 352 bytes, asking the
// same getters; it returns null where that leaves no text because the
// representation has none.
void CheckKeptText(FuzzedOptions& options, double value)
{
    ExactBuffer expected(NUMLET_MIN_BUFFER_SIZE);
    const unsigned length =
        fNumletNewIntoBuffer(&options, value, expected.data(), NUMLET_MIN_BUFFER_SIZE, false);
    options.ExpectCalls(true);
    const char* kept = fNumlet(&options, value);
    options.ExpectCalls(true);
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
    FuzzedOptions options(ReadAnswers(in));
    if (changing) options.changing = &in;

    std::optional<ExactBuffer> buffer;
    if ((control & 1) == 0) buffer.emplace(bufferSize < 0 ? 0 : static_cast<std::size_t>(bufferSize));
    const unsigned result = fNumletNewIntoBuffer(&options, value, buffer ? buffer->data() : nullptr,
                                                 bufferSize, noDecimals);
    const std::size_t length =
        numlet::fuzz::CheckBufferResult(result, buffer ? &*buffer : nullptr, bufferSize);
    // No getter is asked for a missing or too small buffer.
    const bool formatted = buffer && bufferSize >= NUMLET_MIN_BUFFER_SIZE;
    options.ExpectCalls(formatted);
    if (changing) {
        // A host that answers differently at every call still gets a
        // terminated text or null, and is asked the same getters.
        const char* kept = fNumlet(&options, value);
        options.ExpectCalls(true);
        if (kept != nullptr) NUMLET_FUZZ_CHECK(std::memchr(kept, '\0', NUMLET_MIN_BUFFER_SIZE) != nullptr);
        return 0;
    }
    CheckKeptText(options, value);
    if (!formatted) return 0;

    // The same settings as plain arguments give the same text; only
    // representation 2 differs, which counts GetDigits digits here and 20
    // there.
    const int rep = options.representation;
    if (rep == eRepSignificantDigits && options.digits != 20) return 0;
    const bool zeroPrecision = noDecimals && rep != eRepFixedPoint && rep != eRepSignificantDigits;
    ExactBuffer plain(static_cast<std::size_t>(bufferSize));
    const unsigned plainResult = fNumletIntoBuffer(
        value, static_cast<eRepresentation>(rep), zeroPrecision ? 0 : options.precision,
        options.digits, numlet::hosts::FlagsOf(options), plain.data(), bufferSize);
    NUMLET_FUZZ_CHECK(plainResult == result);
    NUMLET_FUZZ_CHECK(std::memcmp(plain.data(), buffer->data(), length + 1) == 0);
    return 0;
}
