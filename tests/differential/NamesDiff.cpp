// The name functions over random names, one line per case: the split, both
// shortening calls and the extended name, under every code page, with the
// fixed-pitch measurer, the font measurer (with and without kerning) and a
// host measurer whose widths are not sums of advances.
//   NamesDiff SEED FIRST COUNT: cases FIRST to FIRST + COUNT - 1, each
//   drawn from SEED and its number alone.
#include "Numlet.h"
#include "hosts/PlainHosts.h"
#include "numlet/CodePage.h"
#include "numlet/FixedPitchMeasurer.h"
#include "numlet/FontMeasurer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A SplitMix64 generator: the whole state is one 64-bit number, so equal seeds give equal
// sequences. The sums and products wrap around, which is well defined for unsigned types.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to bound - 1.
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
    // Takes one draw whatever the outcome. n must be positive, since Below divides by it.
    bool OneIn(int n) { return Below(n) == 0; }

private:
    std::uint64_t state_;
};

// The position in this list also picks the row of fonts in main, so both have to be indexed alike.
// Adding or moving a page changes which page existing case numbers draw.
const int kPages[] = {0, 932, 936, 949, 950, NUMLET_CODE_PAGE_UTF8};

// Pieces a name is made of, per page: ASCII, separators, and characters of
// more than one byte, some with trail bytes that look like ASCII.
const char* const kCommon[] = {"a", "B", "x", "7", ".", ".", "/", ":", " ", "...", "-", "@"};
const char* const kUtf8[] = {"\xC3\xA9", "\xC2\xB7", "\xE2\x80\xA6", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80",
                             "\xCE\xA9", "\xE2\x80", "\xC3", "\x80", "\xFF", "\xED\xA0\x80",
                             "\xF4\x90\x80\x80", "\xC0\xAE"};
// One list serves pages 932, 936, 949 and 950, so a piece need not be a whole character on each of
// them. A lone byte may also pair up with the first byte of the next piece.
const char* const kDoubleByte[] = {"\x82\xA0", "\x81\x2E", "\x83\x5C", "\x88\x41", "\xE0\x40",
                                   "\xA4\x40", "\xB0\xA1", "\x81", "\xFC\xFC", "\x81\x81"};
// Drawn without regard to the page, so a set may hold bytes that belong to another encoding. "."
// is listed twice to come up twice as often as the others.
const char* const kSeparatorSets[] = {".", ".", "./", "", "/", ". :", "x", "\xC2\xB7", "\x81\x2E",
                                      ".\xE2\x80\xA6", "\x82\xA0.", "..", "\xFF"};

// The name holds no zero byte, so its size and its length as a C string agree; main relies on that
// when it passes c_str() in one place and size() in another. Seventeen of twenty shapes keep the 0
// to 23 pieces drawn first, so the name can be empty.
std::string MakeName(Random& random, int page)
{
    std::string name;
    const int shape = random.Below(20);
    int pieces = random.Below(24);
    if (shape == 0) pieces = 300 + random.Below(900); // past the work budget
    if (shape == 1) {
        // More separators than the table holds.
        name.assign(1025 + static_cast<std::size_t>(random.Below(200)), '.');
        pieces = random.Below(8);
    }
    if (shape == 2) pieces = 330 + random.Below(30); // about 1030 bytes
    for (int i = 0; i < pieces; ++i) {
        // Kinds 0 to 4 take a common piece, 5 to 7 one for the page, 8 a single byte and 9 a run
        // of one letter. Page 0 has no list of its own, so there 5 to 7 end up as letter runs too.
        const int kind = random.Below(10);
        if (kind < 5) {
            name += kCommon[random.Below(static_cast<int>(std::size(kCommon)))];
        } else if (kind < 8 && page == NUMLET_CODE_PAGE_UTF8) {
            name += kUtf8[random.Below(static_cast<int>(std::size(kUtf8)))];
        } else if (kind < 8 && page != 0) {
            name += kDoubleByte[random.Below(static_cast<int>(std::size(kDoubleByte)))];
        } else if (kind == 8) {
            // Starts at 1 because a zero byte would end the name early for the functions that read
            // it as a C string.
            name += static_cast<char>(1 + random.Below(255));
        } else {
            name += std::string(static_cast<std::size_t>(1 + random.Below(6)),
                                static_cast<char>('a' + random.Below(26)));
        }
    }
    return name;
}

using Options = numlet::hosts::NameHost;

// Seven draws in twelve give 1, the default. The rest cover zero, a negative count, 2, 2 to 6, and
// 1029 to 1032.
int Count(Random& random)
{
    switch (random.Below(12)) {
    case 0: return 0;
    case 1: return -1;
    case 2: return 1029 + random.Below(4);
    case 3: return 2 + random.Below(5);
    case 4: return 2;
    default: return 1;
    }
}

const char* Separators(Random& random)
{
    // A null pointer is a case apart from the empty set, which is one of the entries in the table.
    if (random.OneIn(40)) return nullptr;
    return kSeparatorSets[random.Below(static_cast<int>(std::size(kSeparatorSets)))];
}

// Widths that are no sum of advances: a constant for every text, the
// empty one included, bytes weighted by value, and failures.
struct HostMeasurer final : ITextMeasurer {
    int average = 6;
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        // Fails for 12, 25, 38 and so on bytes, and leaves the width as the caller had it.
        if (byteCount % 13 == 12) return false;
        int sum = 4;
        // Each byte adds 3 to 9 to the base of 4. 'a' is 97, and 97 % 7 + 3 is 9, so "a" measures
        // 13.
        for (int i = 0; i < byteCount; ++i) sum += static_cast<unsigned char>(text[i]) % 7 + 3;
        // Matching end bytes take 2 off, so "aa" is 4 + 9 + 9 - 2 = 20, not twice 13. The length
        // check keeps the empty text from reading before its start.
        if (byteCount > 1 && text[0] == text[byteCount - 1]) sum -= 2;
        *width = sum;
        return true;
    }
    bool GetAverageCharWidth(int* width) override
    {
        *width = average;
        // A negative average reports failure, though the width has been written by then.
        return average >= 0;
    }
};

// The object is its own style, so one instance answers both interfaces. The pointers it returns
// point into its strings and hold only while the object lives and its pieces stay unchanged.
struct Object final : IShortenNameObject, IShortenNameStyle {
    std::string pieces[8];
    bool present[8] = {};
    bool hasLevels = false;
    bool ownerFirst = false;
    bool preferAlternative = false;
    // An absent piece answers null, whereas a present one may still be an empty string. The index
    // order is that of the getters below, not of the level numbers.
    const char* Piece(int i) { return present[i] ? pieces[i].c_str() : nullptr; }
    IShortenNameStyle* GetNameStyle() override { return this; }
    const char* GetName() override { return Piece(0); }
    const char* GetLevel2Name() override { return Piece(1); }
    const char* GetParentName() override { return Piece(2); }
    const char* GetLevel1Name() override { return Piece(3); }
    const char* GetLevel3Name() override { return Piece(4); }
    const char* GetAlternativeName() override { return Piece(5); }
    const char* GetOwnerName() override { return Piece(6); }
    const char* GetSuffix(int, int) override { return Piece(7); }
    bool HasLevels() override { return hasLevels; }
    bool IsOwnerFirst() override { return ownerFirst; }
    bool PreferAlternativeName() override { return preferAlternative; }
};

void Put(std::string& line, const char* text)
{
    line += '|';
    if (text == nullptr) {
        line += "(null)";
        return;
    }
    // Read as unsigned so that bytes from 0x80 up compare as large values and print as two hex
    // digits.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        // The bar separates fields and the backslash starts an escape, so both are escaped in the
        // text itself; a line feed becomes \x0A, which keeps a case on one line.
        if (*p < 0x20 || *p >= 0x7F || *p == '\\' || *p == '|') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", *p);
            line += escaped;
        } else {
            line += static_cast<char>(*p);
        }
    }
}

// A size near the text's length or a character edge of it.
unsigned Size(Random& random, std::size_t length)
{
    // For a length of 10 the four choices give 0 to 7, 10 to 14, 7 to 10, and 0 to 11. Lengths up
    // to 3 give 0 in the third, which keeps the subtraction from wrapping.
    switch (random.Below(4)) {
    case 0: return static_cast<unsigned>(random.Below(8));
    case 1: return static_cast<unsigned>(length + static_cast<std::size_t>(random.Below(5)));
    case 2: return static_cast<unsigned>(length > 3 ? length - static_cast<std::size_t>(random.Below(4)) : 0);
    default: return static_cast<unsigned>(random.Below(static_cast<int>(length) + 2));
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
    const long first = argc > 2 ? std::atol(argv[2]) : 0;
    const long count = argc > 3 ? std::atol(argv[3]) : 1000;

    // Font measurers for every page, with and without kerning.
    std::unique_ptr<FontMeasurer> fonts[std::size(kPages)][2];
    for (std::size_t p = 0; p < std::size(kPages); ++p) {
        for (int k = 0; k < 2; ++k) {
            FontMeasurer::Options font;
            font.family = "DejaVu Sans";
            // Sizes run from 11 to 16 without kerning and from 14 to 19 with it, so the two fonts
            // of a page differ in size as well.
            font.pixelSize = 11 + static_cast<int>(p) + 3 * k;
            font.codePage = kPages[p];
            font.kerning = k != 0;
            fonts[p][k] = FontMeasurer::Create(font, nullptr);
            if (!fonts[p][k]) {
                std::fprintf(stderr, "names_diff: no font measurer for page %d\n", kPages[p]);
                return 2;
            }
        }
    }

    std::vector<char> prefix, middle, suffix, out, inPlace;
    std::string line;
    for (long i = first; i < first + count; ++i) {
        // A fresh generator for each case, so case 500 starts from the same state whether it runs
        // alone or in a long range.
        Random random(seed * 0x100000001B3ull ^ static_cast<std::uint64_t>(i) * 0xD6E8FEB86659FD93ull);
        const int pageIndex = random.Below(static_cast<int>(std::size(kPages)));
        const int page = kPages[pageIndex];
        // The page is global state that stays set for the rest of the case, so it goes in before
        // the name functions are called.
        SetMultibyteCodePage(page);
        const std::string name = MakeName(random, page);

        Options options;
        // The settings share one stream of draws: adding, removing or moving one shifts the values
        // of those after it in the case.
        options.shorteningEnabled = !random.OneIn(30);
        options.hideMiddle = random.OneIn(12);
        options.ellipsisAtStart = random.OneIn(3) ? 1 + random.Below(3) : 0;
        options.bySegments = random.OneIn(3);
        options.hasPrefix = !random.OneIn(8);
        options.hasSuffix = !random.OneIn(8);
        options.prefixCount = Count(random);
        options.suffixCount = Count(random);
        options.prefixSeparators = Separators(random);
        options.suffixSeparators = Separators(random);

        // One time in twenty the advance is -2 to 2, otherwise 1 to 14.
        FixedPitchMeasurer fixed(random.OneIn(20) ? random.Below(5) - 2 : 1 + random.Below(14));
        HostMeasurer host;
        host.average = random.OneIn(15) ? random.Below(3) - 1 : 3 + random.Below(8);
        ITextMeasurer* measurer = &fixed;
        const char* measurerName = "fixed";
        switch (random.Below(5)) {
        case 0: break;
        case 1: measurer = &host; measurerName = "host"; break;
        case 2: measurer = fonts[pageIndex][1].get(); measurerName = "kerned"; break;
        default:
            // Sometimes a font made for another page than the call's.
            measurer = fonts[random.OneIn(6) ? random.Below(static_cast<int>(std::size(kPages)))
                                             : pageIndex][0].get();
            measurerName = "font";
            break;
        }
        // Starts at zero because a failed measurement may leave it untouched, as HostMeasurer does
        // for a name of 12 bytes.
        int nameWidth = 0;
        measurer->MeasureText(name.data(), static_cast<int>(name.size()), &nameWidth);
        int width = 0;
        // With a name 100 wide this gives exactly 100, or 96 to 99, or -5 to 34, or anything from
        // 0 to 100. A name width of zero or less draws from 0 to 49 instead, so the bound stays
        // positive.
        switch (random.Below(6)) {
        case 0: width = nameWidth; break;
        case 1: width = nameWidth - 1 - random.Below(4); break;
        case 2: width = random.Below(40) - 5; break;
        default: width = nameWidth > 0 ? random.Below(nameWidth + 1) : random.Below(50); break;
        }

        line.clear();
        line += std::to_string(i) + " " + std::to_string(page) + " " + measurerName + " " +
                std::to_string(width);
        Put(line, name.c_str());

        // Refilled for each case so that nothing from the previous one remains, and with '#'
        // rather than zeros so that an unwritten buffer does not pass for an empty piece.
        prefix.assign(name.size() + 1032, '#');
        middle.assign(name.size() + 1032, '#');
        suffix.assign(name.size() + 1032, '#');
        SplitObjectName(&options, name.c_str(), prefix.data(), middle.data(), suffix.data());
        Put(line, prefix.data());
        Put(line, middle.data());
        Put(line, suffix.data());

        const unsigned size = Size(random, name.size());
        // One byte more than the size passed on, so that the buffer exists even when the size is
        // 0.
        out.assign(static_cast<std::size_t>(size) + 1, '#');
        bool shortened = false;
        const char* result = BuildShortenedObjectName(&options, name.c_str(), measurer, width,
                                                      out.data(), size, &shortened);
        Put(line, result);
        line += shortened ? "|1" : "|0";

        // This overload takes no buffer, so it gets a writable copy; name itself is still needed
        // for the pieces below.
        inPlace.assign(name.begin(), name.end());
        inPlace.push_back('\0');
        shortened = false;
        result = BuildShortenedObjectName(&options, inPlace.data(), measurer, width, &shortened);
        Put(line, result);
        line += shortened ? "|1" : "|0";

        Object object;
        for (int p = 0; p < 8; ++p) {
            object.present[p] = !random.OneIn(4);
            // One piece in five is the whole name, however long. The others are cut at 40 bytes,
            // which can fall inside a character.
            object.pieces[p] = random.OneIn(5) ? name : MakeName(random, page).substr(0, 40);
        }
        object.hasLevels = random.OneIn(2);
        object.ownerFirst = random.OneIn(2);
        object.preferAlternative = random.OneIn(3);
        // Any combination of the ten lowest bits.
        const int flags = random.Below(0x400);
        const unsigned extendedSize = Size(random, 120);
        out.assign(static_cast<std::size_t>(extendedSize) + 1, '#');
        Put(line, BuildExtendedObjectName(&object, flags, out.data(), extendedSize,
                                          random.Below(3), random.Below(3)));
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    SetMultibyteCodePage(0);
    return 0;
}
