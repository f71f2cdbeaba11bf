// The bounded multibyte text operations under every name function, against
// the model in NameText.h: exact copies within the budget, whole characters
// only, nothing written past budget + 1 bytes.
//
// Input: control byte (bits 0-1 code page, bits 2-4 operation), budget (2
// bytes), count (Input::Int), separator set (length byte % 5, then its
// bytes), then texts separated by 0xFF 0x00 pairs: source, destination text,
// further pieces for BudgetedCopy.
#include "NameText.h"

#include "names/BoundedText.h"
#include "platform/CodePageSelection.h"

#include <algorithm>

using namespace numlet::fuzz;
namespace names = numlet::names;

namespace {

// The operations under the selected page, as a name function reads it.
const numlet::text::CodePage& Page() { return numlet::platform::SelectedCodePage(); }


std::vector<std::string> SplitTexts(const std::string& rest)
{
    std::vector<std::string> texts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = rest.find(std::string("\xff\0", 2), start);
        texts.push_back(rest.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 2;
    }
    while (texts.size() < 6) texts.emplace_back();
    return texts;
}

std::string Str(const char* p) { return std::string(p); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NameRun run(data, size);
    const unsigned budget = static_cast<unsigned>(run.in.Unsigned(2) % 2048);
    const int count = run.in.Int();
    const std::string separators = run.in.Rest(run.in.Byte() % 5);
    const std::vector<std::string> texts = SplitTexts(run.in.Rest());
    const auto sepText = ExactText(separators);

    switch ((run.control >> 2) & 7) {
    case 0: { // BoundedCopy into budget + 1 bytes.
        const auto source = ExactText(texts[0]);
        ExactBuffer out(budget + 1);
        NUMLET_FUZZ_CHECK(names::BoundedCopy(Page(), source.get(), out.data(), budget) == out.data());
        NUMLET_FUZZ_CHECK(out.TextLength() <= budget);
        NUMLET_FUZZ_CHECK(Str(out.data()) == run.model.Cut(run.model.Readable(source.get()), budget));
        NUMLET_FUZZ_CHECK(names::BoundedCopy(Page(), source.get(), nullptr, budget) == nullptr);
        break;
    }
    case 1: { // BoundedCopy of a whole text into its own length + 1 bytes.
        const auto source = ExactText(texts[0]);
        const std::size_t length = std::strlen(source.get());
        ExactBuffer out(length + 1);
        names::BoundedCopy(Page(), source.get(), out.data(), static_cast<unsigned>(length));
        NUMLET_FUZZ_CHECK(Str(out.data()) == run.model.Readable(source.get()));
        break;
    }
    case 2: { // BoundedAppend to a text already in the destination.
        const auto source = ExactText(texts[0]);
        const std::string before = run.model.Cut(run.model.Readable(ExactText(texts[1]).get()), budget);
        ExactBuffer out(budget + 1);
        std::memcpy(out.data(), before.c_str(), before.size() + 1);
        char* end = names::BoundedAppend(Page(), source.get(), out.data(), budget);
        const std::string expected = budget == 0
            ? std::string()
            : before + run.model.Cut(run.model.Readable(source.get()), budget - before.size());
        NUMLET_FUZZ_CHECK(Str(out.data()) == expected);
        NUMLET_FUZZ_CHECK(end == out.data() + expected.size());
        break;
    }
    case 3: { // BudgetedCopy composing up to five pieces.
        ExactBuffer out(budget + 1);
        int remaining = static_cast<int>(budget);
        char* at = out.data();
        std::string expected;
        int modelRemaining = remaining;
        for (std::size_t i = 0; i < 5; ++i) {
            const auto piece = ExactText(texts[i]);
            at = names::BudgetedCopy(Page(), at, piece.get(), &remaining);
            const std::string cut = run.model.Cut(run.model.Readable(piece.get()),
                                              static_cast<std::size_t>(std::max(modelRemaining, 0)));
            expected += cut;
            modelRemaining -= static_cast<int>(cut.size());
            NUMLET_FUZZ_CHECK(remaining == modelRemaining);
            NUMLET_FUZZ_CHECK(at == out.data() + expected.size());
            NUMLET_FUZZ_CHECK(Str(out.data()) == expected);
        }
        break;
    }
    default: { // FindSeparator, either direction.
        const auto text = ExactText(texts[0]);
        const bool fromEnd = (run.control & 0x20) != 0;
        const std::size_t at = run.model.Find(run.model.Readable(text.get()), run.model.Readable(sepText.get()),
                                          static_cast<unsigned>(count), fromEnd);
        const char* expected = at == std::string::npos ? nullptr : text.get() + at;
        const unsigned n = static_cast<unsigned>(count);
        NUMLET_FUZZ_CHECK(names::FindSeparator(Page(), static_cast<const char*>(text.get()), sepText.get(), n,
                                               fromEnd) == expected);
        break;
    }
    }
    return 0;
}
