// SplitObjectName against the model of NameOptions.h, with the middle
// buffer at exactly strlen(name) + 1 bytes and prefix and suffix at
// min(strlen(name), 1030) + 1.
//
// Input: control byte (bits 0-1 code page, bit 2 keep the bytes after a NUL
// in the name's block), the options (NameOptions.h), then the name.
#include "NameOptions.h"

#include <algorithm>

using namespace numlet::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NameRun run(data, size);
    FuzzedNameOptions options(run.in);
    const std::string bytes = NameBytes(run.in, (run.control & 4) != 0);
    const auto name = ExactText(bytes);

    const std::size_t length = std::strlen(name.get());
    const std::size_t partSize = std::min<std::size_t>(length, 1030) + 1;
    ExactBuffer prefix(partSize), middle(length + 1), suffix(partSize);
    SplitObjectName(&options, name.get(), prefix.data(), middle.data(), suffix.data());

    NUMLET_FUZZ_CHECK(std::memcmp(name.get(), bytes.data(), bytes.size()) == 0);
    prefix.TextLength();
    middle.TextLength();
    suffix.TextLength();
    const ModelSplit expected = SplitByModel(run.model, options, run.model.Readable(name.get()));
    NUMLET_FUZZ_CHECK(expected.prefix == prefix.data());
    NUMLET_FUZZ_CHECK(expected.middle == middle.data());
    NUMLET_FUZZ_CHECK(expected.suffix == suffix.data());
    // Within the 1030-byte bounds the parts give back the name.
    const std::string readable = run.model.Readable(name.get());
    if (readable.size() <= 1030)
        NUMLET_FUZZ_CHECK(std::string(prefix.data()) + middle.data() + suffix.data() == readable);
    NUMLET_FUZZ_CHECK(run.model.WholeCharacters(prefix.data()));
    NUMLET_FUZZ_CHECK(run.model.WholeCharacters(middle.data()));
    NUMLET_FUZZ_CHECK(run.model.WholeCharacters(suffix.data()));
    NUMLET_FUZZ_CHECK(!options.reservedCalled && !options.AskedShorteningSwitches());
    return 0;
}
