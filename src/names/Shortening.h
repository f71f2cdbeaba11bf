// Width-fitted shortening of object names, behind BuildShortenedObjectName.
//
// Widths are measured on the caller's device context (platform/
// TextMeasure.h). The excess E is the width still to be taken out of the
// middle, ellipsis included; the estimate R is E over the average character
// width, rounded up. Every candidate cut costs one measurement.
#ifndef NUMLET_NAMES_SHORTENING_H
#define NUMLET_NAMES_SHORTENING_H

#include "Numlet.h"
#include "names/BoundedText.h"
#include "names/Split.h"
#include "numlet/detail/CharacterAdvances.h"

#include <cstddef>

namespace numlet::text {
struct CodePage;
}

namespace numlet::names {

using text::CodePage;

// Every routine here works under the one code page it is given, which the
// entry points read once.

// Width of the first `byteCount` bytes of `text`; 0 when the measurement
// fails. Counts above INT_MAX are measured as INT_MAX.
int MeasureWidth(const CodePage& page, HDC hdc, const char* text, std::size_t byteCount);

// The widths one call measures on its device context. A text
// byte-identical to the one measured just before is not measured again (a
// measurer is a function of its text). The library's own additive
// measurers also give the advances of a text's characters
// (numlet/detail/CharacterAdvances.h), from which the cuts of one text
// are summed.
class Widths {
public:
    using Advance = detail::CharacterAdvance;

    Widths(const CodePage& page, HDC hdc);
    Widths(const Widths&) = delete;
    Widths& operator=(const Widths&) = delete;

    HDC Handle() const { return hdc_; }
    int Of(const char* text, std::size_t byteCount);
    // The name's width; the name's characters are kept for its pieces.
    int Name(const char* name, std::size_t byteCount);
    // Where the middle lies in the name when it is a piece of it.
    void MiddleAt(std::size_t offset) { middleAt_ = offset; }
    // The characters of the text with their advances as the measurer reads
    // them: their number, -1 when it gives none. *first points at them, in
    // `room` (byteCount entries) or among the name's; their offsets count
    // from *base (implied when each is one byte). *pageCharacters tells
    // whether they are the characters of the page.
    int Advances(const char* text, std::size_t byteCount, Advance* room, const Advance** first,
                 int* base, bool* pageCharacters);
    // The width of "...".
    int Ellipsis();
    // Where the name's first "." lies (its length when it has none) when
    // Ellipsis looked for it; kDotUnknown otherwise.
    std::size_t FirstDot() const { return firstDot_; }
    // The sum of the advances of a text of at most 4 bytes (the measurer
    // gives advances): its width.
    long long SumOf(const char* text, std::size_t byteCount);

private:
    static constexpr std::size_t kNoText = ~std::size_t{0};

    const CodePage& page_;
    HDC hdc_;
    detail::CharacterAdvances* advances_ = nullptr;
    const char* name_ = nullptr;
    std::size_t nameLength_ = 0;
    int nameCount_ = -1;
    int namePage_ = -1; // whose characters the name's are
    std::size_t middleAt_ = kNoText;
    std::size_t firstDot_ = kDotUnknown;
    // The name's characters from entry 1 on, between one before them
    // (offset -1) and one at the name's end, where the walks over them
    // stop.
    Advance nameEntries_[kWorkAreaSize + 1];
    Advance* NameAdvances() { return nameEntries_ + 1; }
    char last_[kWorkAreaSize];
    std::size_t lastLength_ = kNoText;
    int lastWidth_ = 0;
};

// Shortens `name`, `nameLength` bytes and `nameWidth` pixels wide, to fit
// `width` and writes it into `out` under `size`. Sets *shortened (when not
// null) when the middle was shortened; leaves it alone otherwise.
void FitNameToWidth(const CodePage& page, IShortenNameOptions* options, const char* name,
                    std::size_t nameLength, Widths& widths, int width, int nameWidth, char* out,
                    unsigned size, bool* shortened);

// The character cut at the start of a middle of `middleLength` bytes: in
// byte-run pages any text of that length, otherwise a terminated one in a
// work area. It writes the middle as cut into the work area `cut` (which
// may be the middle's) and returns its length. It starts from `estimate`
// characters; the cut removes at least `excess` pixels when the middle has
// that much, and starts the middle with "...". (The cut at the end lives
// in Shortening.cpp, where the name is written.)
std::size_t CutCharactersAtStart(const CodePage& page, const char* middle,
                                 std::size_t middleLength, int estimate, int excess,
                                 Widths& widths, char* cut);
// The segment cuts remove whole segments of a middle in a work area at the
// separators of the side being cut: the suffix separators at the end, the
// prefix separators at the start.
void CutSegmentsAtEnd(const CodePage& page, IShortenNameOptions* options, char* middle,
                      int excess, Widths& widths);
void CutSegmentsAtStart(const CodePage& page, IShortenNameOptions* options, char* middle,
                        int excess, Widths& widths);

} // namespace numlet::names

#endif
