#include "numlet/FontMeasurer.h"

#include "numlet/CodePage.h"

#include "common/ClampToInt.h"
#include "measure/CodePageTable.h"
#include "measure/FontLookup.h"
#include "text/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <climits>
#include <unordered_map>
#include <cstdint>
#include <vector>

namespace {

using numlet::measure::CodePageTable;
using numlet::measure::kUnmapped;

constexpr int kMaxPixelSize = 4096;

// floor(value / 64 + 1/2): a 26.6 fixed-point value rounded half up to a
// whole pixel.
long RoundToPixel(long value)
{
    const long shifted = value + 32;
    return shifted >= 0 ? shifted / 64 : -((-shifted + 63) / 64);
}

using numlet::ClampToInt;

// The walks of a text keep their state in registers only when the step is
// inlined into their loops; the rare steps, and each page's walk, are
// functions of their own.
#if defined(__GNUC__)
#define NUMLET_INLINE_STEP __attribute__((always_inline)) inline
#define NUMLET_OWN_FUNCTION __attribute__((noinline))
#else
#define NUMLET_INLINE_STEP inline
#define NUMLET_OWN_FUNCTION
#endif

// An empty asm that GCC and Clang must assume changes x: what was computed
// from x before it is not reused after it.
#if defined(__GNUC__)
#define NUMLET_KEEP(x) __asm__("" : "+r"(x))
#else
#define NUMLET_KEEP(x) (void)0
#endif

// A condition that is nearly always true, for the layout of the code.
#if defined(__GNUC__)
#define NUMLET_LIKELY(x) __builtin_expect(static_cast<bool>(x), 1)
#else
#define NUMLET_LIKELY(x) (x)
#endif

struct Glyph {
    FT_UInt index = 0;
    int advance = 0;
    bool loaded = false;
};

} // namespace

struct FontMeasurer::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool kerning = false;
    std::string file;
    int faceIndex = 0;
    std::string family;
    std::string style;
    int pixelSize = 0;
    int average = 0;
    bool hasAverage = false;
    CodePageTable codePage;
    // UTF-8 texts: decoded here, without a table.
    bool utf8 = false;
    // The glyph of each one-byte character: in UTF-8 the ASCII characters,
    // and U+FFFD for every byte that begins no well-formed sequence.
    std::array<Glyph, 256> single;
    // Their advances alone, for the walks of the single-byte page.
    std::array<int, 256> singleAdvance;
    // Glyphs of the UTF-8 characters of more than one byte in the Basic
    // Multilingual Plane, one page of 256 code points per row, made when a
    // code point of the page is first measured; those above it by code
    // point.
    std::array<std::unique_ptr<std::array<Glyph, 256>>, 256> planeRows;
    // Their advances, row by row as planeRows, for the walks: kUnloaded
    // until the glyph is loaded (and for an advance equal to it).
    std::array<std::unique_ptr<std::array<int, 256>>, 256> planeAdvance;
    // The advances of UTF-8's two-byte sequences, looked up by their bytes
    // (lead C2 to DF, then any byte): kUnloaded until the glyph is loaded,
    // kNoPair where the second byte continues no sequence. An advance equal
    // to either is not kept here.
    static constexpr int kNoPair = INT_MIN;
    static constexpr int kUnloaded = INT_MIN + 1;
    std::vector<int> pairAdvance;
    // The character that a UTF-8 text's two bytes b0, b1 begin, looked up
    // by b0 | b1 << 8 for the walk of the entries: its advance times four
    // plus its length, for ASCII (any b1) of an advance of 0 or more and the
    // two-byte sequences whose glyph is loaded. The first two bytes of a
    // well-formed three-byte sequence give, once a glyph of theirs is
    // loaded, ~(4 x the start of their block in threeAdvance). kOther (~0,
    // the start of block 0) for the rest and for an advance of 2^29 px or
    // more. So the two-byte sequences are the even entries, ASCII the
    // others of 0 and more.
    static constexpr std::int32_t kOther = ~0;
    std::vector<std::int32_t> leadPairs;
    static std::int32_t Packed(int advance, int length)
    {
        constexpr int kLimit = 1 << 29;
        const int low = length == 1 ? 0 : 1 - kLimit;
        return advance >= low && advance < kLimit ? advance * 4 + length : kOther;
    }
    // The advances of the three-byte sequences' code points in blocks of
    // 64, one per lead and second byte, indexed by the third byte's
    // payload; kUnloaded until the glyph is loaded (and for an advance equal
    // to it). A block is added when its first glyph is loaded, up to
    // kBlocks (64 KB); block 0 has no advance, for the pairs that begin no
    // block. Those of blocks past the last are read in OtherUtf8.
    static constexpr std::size_t kBlock = 64;
    static constexpr std::size_t kBlocks = 256;
    std::vector<int> threeAdvance;
    std::unordered_map<std::uint32_t, Glyph> supplementary;
    // Glyphs of the double-byte characters, one row of 256 per lead byte,
    // made when the lead byte is first measured.
    std::vector<std::unique_ptr<std::array<Glyph, 256>>> pairRows;
    // Kerning after a single-byte character, one row per left byte, made
    // when the byte is first followed by another; pairs with a double-byte
    // character in a map.
    std::array<std::unique_ptr<std::array<std::int16_t, 256>>, 256> singleKerning;
    std::unordered_map<std::uint64_t, int> otherKerning;

    ~Impl()
    {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }

    Glyph Load(std::uint32_t codePoint) const
    {
        Glyph glyph;
        glyph.loaded = true;
        glyph.index = codePoint == kUnmapped ? 0 : FT_Get_Char_Index(face, codePoint);
        if (FT_Load_Glyph(face, glyph.index, FT_LOAD_DEFAULT) == 0) {
            glyph.advance = static_cast<int>(RoundToPixel(face->glyph->advance.x));
        }
        return glyph;
    }

    // The glyph of the character at text[*pos] (within `count` bytes); moves
    // *pos past it. *byte is the character's byte when it has one, else -1.
    const Glyph& Next(const unsigned char* text, int count, int* pos, int* byte)
    {
        if (utf8) return NextUtf8(text, count, pos, byte);
        const unsigned char first = text[*pos];
        const int row = codePage.LeadRow(first);
        *byte = first;
        if (row < 0 || *pos + 1 >= count) {
            ++*pos;
            return single[first];  // a lone lead byte is unmapped: the missing glyph
        }
        *byte = -1;
        const unsigned char trail = text[*pos + 1];
        *pos += 2;
        return PairGlyph(row, first, trail);
    }

    // The glyph of a double-byte character whose lead byte has row `row`.
    const Glyph& PairGlyph(int row, unsigned char lead, unsigned char trail)
    {
        std::unique_ptr<std::array<Glyph, 256>>& cells = pairRows[static_cast<std::size_t>(row)];
        if (!cells) cells = std::make_unique<std::array<Glyph, 256>>();
        Glyph& glyph = (*cells)[trail];
        if (!glyph.loaded) glyph = Load(codePage.Pair(lead, trail));
        return glyph;
    }

    const Glyph& NextUtf8(const unsigned char* text, int count, int* pos, int* byte)
    {
        const unsigned char lead = text[*pos];
        if (lead < 0x80) {
            ++*pos;
            *byte = lead;
            return single[lead];
        }
        std::uint32_t codePoint = 0;
        const std::size_t length =
            numlet::text::Utf8Decode(reinterpret_cast<const char*>(text + *pos),
                                         static_cast<std::size_t>(count - *pos), &codePoint);
        const unsigned char first = text[*pos];
        *pos += static_cast<int>(length);
        if (length == 1) {
            *byte = first;
            return single[first];
        }
        *byte = -1;
        if (codePoint <= 0xFFFF) return PlaneGlyph(codePoint);
        return SupplementaryGlyph(codePoint);
    }

    // The glyph of a code point of the Basic Multilingual Plane; one already
    // loaded is read inline.
    NUMLET_INLINE_STEP const Glyph& PlaneGlyph(std::uint32_t codePoint)
    {
        const std::array<Glyph, 256>* cells = planeRows[codePoint >> 8].get();
        if (cells != nullptr) {
            const Glyph& glyph = (*cells)[codePoint & 0xFF];
            if (glyph.loaded) return glyph;
        }
        return LoadPlaneGlyph(codePoint);
    }

    NUMLET_OWN_FUNCTION
    const Glyph& LoadPlaneGlyph(std::uint32_t codePoint)
    {
        std::unique_ptr<std::array<Glyph, 256>>& cells = planeRows[codePoint >> 8];
        if (!cells) cells = std::make_unique<std::array<Glyph, 256>>();
        Glyph& glyph = (*cells)[codePoint & 0xFF];
        if (!glyph.loaded) glyph = Load(codePoint);
        std::unique_ptr<std::array<int, 256>>& advances = planeAdvance[codePoint >> 8];
        if (!advances) {
            advances = std::make_unique<std::array<int, 256>>();
            advances->fill(kUnloaded);
        }
        if (glyph.advance > kUnloaded) {
            (*advances)[codePoint & 0xFF] = glyph.advance;
            if (codePoint >= 0x800 && !leadPairs.empty()) KeepThree(codePoint, glyph.advance);
        }
        return glyph;
    }

    // Keeps the advance of a three-byte sequence's code point in its block,
    // adding the block when it is the first of its lead and second byte and
    // there is room for it.
    void KeepThree(std::uint32_t codePoint, int advance)
    {
        const std::size_t lead = 0xE0 | codePoint >> 12;
        const std::size_t second = 0x80 | (codePoint >> 6 & 0x3F);
        std::int32_t& character = leadPairs[lead | second << 8];
        if (character == kOther) {
            if (threeAdvance.size() == kBlocks * kBlock) return;
            character = ~static_cast<std::int32_t>(threeAdvance.size() * 4);
            threeAdvance.resize(threeAdvance.size() + kBlock, kUnloaded);
        }
        threeAdvance[static_cast<std::size_t>(~character >> 2) + (codePoint & 0x3F)] = advance;
    }

    // Calls add(offset, advance) for each character of the text, the
    // glyphs those of Next: the single-byte page's bytes, ASCII, UTF-8's
    // two- and three-byte characters and the double-byte pages' characters
    // are read here directly. Widths without kerning.
    template <typename Add>
    NUMLET_INLINE_STEP void Advances(const unsigned char* text, int count, Add add)
    {
        if (!utf8 && codePage.LeadCount() == 0) {
            const int* advance = singleAdvance.data();
            for (int pos = 0; pos < count; ++pos) add(pos, advance[text[pos]]);
            return;
        }
        if (utf8) {
            Utf8Advances(text, count, add);
            return;
        }
        // Double-byte pages: a loaded pair is read inline, with the tables
        // and the position in locals.
        const int* const one = singleAdvance.data();
        const std::unique_ptr<std::array<Glyph, 256>>* const rows = pairRows.data();
        const unsigned char* p = text;
        const unsigned char* const end = text + count;
        while (p < end) {
            const unsigned lead = *p;
            const int offset = static_cast<int>(p - text);
            const int row = lead < 0x80 ? -1 : codePage.LeadRow(static_cast<unsigned char>(lead));
            if (row < 0 || end - p < 2) {
                add(offset, one[lead]);  // a lone lead byte is unmapped: the missing glyph
                ++p;
                continue;
            }
            const std::array<Glyph, 256>* cells = rows[row].get();
            const Glyph* glyph = cells != nullptr ? &(*cells)[p[1]] : nullptr;
            add(offset, glyph != nullptr && glyph->loaded
                            ? glyph->advance
                            : LoadPairGlyph(row, static_cast<unsigned char>(lead), p[1]));
            p += 2;
        }
    }

    NUMLET_OWN_FUNCTION
    int LoadPairGlyph(int row, unsigned char lead, unsigned char trail)
    {
        return PairGlyph(row, lead, trail).advance;
    }

    template <typename Add>
    NUMLET_INLINE_STEP void Utf8Advances(const unsigned char* text, int count, Add add)
    {
        // ASCII and the two-byte sequences already loaded are read here, with
        // the tables and the position in locals; every other character in
        // OtherUtf8.
        const int* const one = singleAdvance.data();
        const int* const pair = pairAdvance.data();
        const unsigned char* p = text;
        const unsigned char* const end = text + count;
        while (p < end) {
            const unsigned lead = *p;
            const int offset = static_cast<int>(p - text);
            if (lead < 0x80) {
                add(offset, one[lead]);
                ++p;
                continue;
            }
            int advance = kNoPair;
            if (lead - 0xC2 < 30 && end - p >= 2) advance = pair[(lead - 0xC2) << 8 | p[1]];
            if (advance > kUnloaded) {
                add(offset, advance);
                p += 2;
                continue;
            }
            if (advance == kNoPair) {
                const int three = LoadedThree(p, end - p);
                if (three != kUnloaded) {
                    add(offset, three);
                    p += 3;
                    continue;
                }
            }
            const Step step = OtherUtf8(p, static_cast<std::size_t>(end - p));
            add(offset, step.advance);
            p += step.length;
        }
    }

    struct Step {
        int advance;
        int length;
    };

    // The advance of the three-byte sequence at `p` among `available`
    // bytes when it is well-formed with a lead byte of E1 to EC, EE or EF
    // (the others are checked in OtherUtf8) and its glyph is loaded;
    // kUnloaded otherwise.
    NUMLET_INLINE_STEP int LoadedThree(const unsigned char* p, std::ptrdiff_t available) const
    {
        const unsigned lead = p[0];
        if (lead - 0xE1 < 15 && lead != 0xED && available >= 3) {
            // The two continuation bytes' payloads, each below 0x40 when
            // the byte continues the sequence.
            const unsigned second = p[1] ^ 0x80u;
            const unsigned third = p[2] ^ 0x80u;
            if ((second | third) < 0x40) {
                const std::uint32_t codePoint = (lead & 0x0Fu) << 12 | second << 6 | third;
                const std::array<int, 256>* advances = planeAdvance[codePoint >> 8].get();
                if (advances != nullptr) return (*advances)[codePoint & 0xFF];
            }
        }
        return kUnloaded;
    }

    // The advance and length of the UTF-8 character at `p` among
    // `available` bytes, other than ASCII and a loaded two-byte sequence.
    NUMLET_OWN_FUNCTION
    Step OtherUtf8(const unsigned char* p, std::size_t available)
    {
        const unsigned lead = p[0];
        std::uint32_t codePoint = 0;
        std::size_t length = 1;
        if (lead >= 0xE0 && lead <= 0xEF && available >= 3 &&
            p[1] >= (lead == 0xE0 ? 0xA0 : 0x80) && p[1] <= (lead == 0xED ? 0x9F : 0xBF) &&
            (p[2] & 0xC0) == 0x80) {
            // A well-formed three-byte sequence, as text/Utf8.h reads it.
            codePoint = (lead & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
            length = 3;
        } else {
            length = numlet::text::Utf8Decode(reinterpret_cast<const char*>(p), available, &codePoint);
        }
        if (length == 1) return {singleAdvance[lead], 1};
        if (length == 2) return {LoadPair(static_cast<unsigned char>(lead), p[1]), 2};
        if (codePoint <= 0xFFFF) return {PlaneGlyph(codePoint).advance, static_cast<int>(length)};
        return {SupplementaryGlyph(codePoint).advance, static_cast<int>(length)};
    }

    // The advance and length of the UTF-8 character at bytes[offset] (of
    // byteCount), other than ASCII and a loaded sequence of two or three
    // bytes. (Four arguments, all in registers that the walk of the entries
    // leaves free.)
    NUMLET_OWN_FUNCTION
    Step OtherStep(const unsigned char* bytes, std::ptrdiff_t offset, int byteCount)
    {
        return OtherUtf8(bytes + offset, static_cast<std::size_t>(byteCount - offset));
    }

    // The walks of MeasureAdvances, each a function of its own, so that
    // the call sets up none of the others' registers.
    //
    // The single-byte pages' texts: every byte a character, its index its
    // offset (left unwritten).
    NUMLET_OWN_FUNCTION
    int SingleEntries(const unsigned char* bytes, int byteCount,
                      numlet::detail::CharacterAdvance* advances, long long* sum) const
    {
        const int* advance = singleAdvance.data();
        long long pen = 0;
        int pos = 0;
        for (; pos + 4 <= byteCount; pos += 4) {
            const int a0 = advance[bytes[pos]];
            const int a1 = advance[bytes[pos + 1]];
            const int a2 = advance[bytes[pos + 2]];
            const int a3 = advance[bytes[pos + 3]];
            advances[pos].advance = a0;
            advances[pos + 1].advance = a1;
            advances[pos + 2].advance = a2;
            advances[pos + 3].advance = a3;
            pen += static_cast<long long>(a0) + a1 + a2 + a3;
        }
        for (; pos < byteCount; ++pos) {
            const int a = advance[bytes[pos]];
            advances[pos].advance = a;
            pen += a;
        }
        *sum = pen;
        return byteCount;
    }

    // The double-byte pages' texts, their characters as the font's table of
    // lead bytes reads them.
    NUMLET_OWN_FUNCTION
    int PairEntries(const unsigned char* bytes, int byteCount,
                    numlet::detail::CharacterAdvance* advances, long long* sum)
    {
        long long pen = 0;
        int characters = 0;
        Advances(bytes, byteCount, [&](int offset, int advance) {
            advances[characters++] = {offset, advance};
            pen += advance;
        });
        *sum = pen;
        return characters;
    }

    // The characters of a UTF-8 text as Utf8Advances reads them, written
    // through a pointer with their offsets; their number, the sum of their
    // advances into *sum. A step looks the next two bytes up in leadPairs,
    // which gives ASCII and the loaded two-byte sequences whole and the
    // loaded three-byte ones with one more look-up, in their block. The
    // steps read up to three bytes without a bound test while three or more
    // are left; then a step on two bytes reads no third, and a last byte
    // alone is a character of one byte.
    NUMLET_OWN_FUNCTION
    int Utf8Entries(const unsigned char* bytes, int byteCount,
                    numlet::detail::CharacterAdvance* advances, long long* sum)
    {
        const std::int32_t* const packed = leadPairs.data();
        const int* blocks = threeAdvance.data();
        numlet::detail::CharacterAdvance* out = advances;
        long long pen = 0;
        std::ptrdiff_t offset = 0;
        const std::ptrdiff_t unbounded = byteCount - 2;
        while (offset < unbounded) {
            const unsigned char* const p = bytes + offset;
            long long character = packed[p[0] | p[1] << 8];
            // Each length is a branch, not data, so that the next step's
            // bytes are read ahead of this step's look-up. The entry's low
            // bit alone tells a two-byte sequence, the step expected (it
            // then ends in its own test of the bound, not a jump to one);
            // the others are ASCII when their advance is 0 or more. (GCC
            // tests the bit in place in this form, and the empty asm keeps
            // the shift of the advance inside the branch: else each costs
            // the step a copy of the entry.)
            if (NUMLET_LIKELY(static_cast<std::uint64_t>(character) << 63 == 0)) {
                NUMLET_KEEP(character);
                const long long advance = character >> 2;
                out->advance = static_cast<int>(advance);
                out->offset = static_cast<int>(offset);
                ++out;
                pen += advance;
                offset += 2;
                continue;
            }
            // An arithmetic shift: the advance's sign is kept.
            const long long advance = character >> 2;
            if (advance >= 0) {
                out->offset = static_cast<int>(offset);
                out->advance = static_cast<int>(advance);
                ++out;
                pen += advance;
                offset += 1;
                continue;
            }
            // The start of a three-byte sequence, or kOther: -advance - 1
            // is the start of the block, where a third byte that continues
            // the sequence finds the advance.
            const unsigned payload = bytes[offset + 2] - 0x80u;
            long long three = kUnloaded;
            if (payload < 0x40) three = blocks[payload - advance - 1];
            if (three != kUnloaded) {
                // (Two stores of their own, not one of a vector register.)
                NUMLET_KEEP(three);
                out->advance = static_cast<int>(three);
                out->offset = static_cast<int>(offset);
                ++out;
                pen += three;
                offset += 3;
                continue;
            }
            // (The entry written after the step, through the next one's
            // pointer, from an offset of its own: GCC then keeps neither
            // the pointer nor the offset twice in every step.)
            ++out;
            const Step step = OtherStep(bytes, offset, byteCount);
            std::ptrdiff_t at = offset;
            NUMLET_KEEP(at);
            out[-1] = {static_cast<int>(at), step.advance};
            // Loading a glyph may have added a block.
            blocks = threeAdvance.data();
            pen += step.advance;
            offset += step.length;
        }
        if (offset == byteCount - 2) {
            const unsigned char* const p = bytes + offset;
            const std::int32_t character = packed[p[0] | p[1] << 8];
            Step step{character >> 2, character & 3};
            if (step.length == 3) step = OtherUtf8(p, 2);
            *out++ = {static_cast<int>(offset), step.advance};
            pen += step.advance;
            offset += step.length;
        }
        if (offset == byteCount - 1) {
            const int advance = singleAdvance[bytes[offset]];
            *out++ = {static_cast<int>(offset), advance};
            pen += advance;
        }
        *sum = pen;
        return static_cast<int>(out - advances);
    }

    // The advance of a two-byte sequence whose glyph is not yet loaded.
    int LoadPair(unsigned char lead, unsigned char second)
    {
        const int advance = PlaneGlyph((lead & 0x1Fu) << 6 | (second & 0x3Fu)).advance;
        if (advance > kUnloaded) {
            pairAdvance[static_cast<std::size_t>(lead - 0xC2) << 8 | second] = advance;
            leadPairs[static_cast<std::size_t>(lead | second << 8)] = Packed(advance, 2);
        }
        return advance;
    }

    const Glyph& SupplementaryGlyph(std::uint32_t codePoint)
    {
        Glyph& glyph = supplementary[codePoint];
        if (!glyph.loaded) glyph = Load(codePoint);
        return glyph;
    }

    int FreeTypeKerning(FT_UInt left, FT_UInt right) const
    {
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(face, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
        return static_cast<int>(RoundToPixel(delta.x));
    }

    // Kerning between two glyphs, from the caches; the bytes are those of
    // Next.
    int Kerning(const Glyph& left, int leftByte, const Glyph& right, int rightByte)
    {
        if (leftByte >= 0 && rightByte >= 0) {
            std::unique_ptr<std::array<std::int16_t, 256>>& row = singleKerning[leftByte];
            if (!row) {
                row = std::make_unique<std::array<std::int16_t, 256>>();
                for (int b = 0; b < 256; ++b) {
                    const int k = FreeTypeKerning(left.index, single[b].index);
                    (*row)[b] = static_cast<std::int16_t>(std::clamp(k, -32768, 32767));
                }
            }
            return (*row)[rightByte];
        }
        const std::uint64_t key = static_cast<std::uint64_t>(left.index) << 32 | right.index;
        const auto found = otherKerning.find(key);
        if (found != otherKerning.end()) return found->second;
        const int k = FreeTypeKerning(left.index, right.index);
        otherKerning.emplace(key, k);
        return k;
    }

    // Calls place(glyph, penX) for each glyph of the text, then returns the
    // pen's end position relative to the start.
    template <typename Place>
    long long Walk(const char* text, int count, Place place)
    {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
        long long pen = 0;
        const Glyph* previous = nullptr;
        int previousByte = -1;
        for (int pos = 0; pos < count;) {
            int byte = -1;
            const Glyph& glyph = Next(bytes, count, &pos, &byte);
            if (kerning && previous != nullptr) {
                pen += Kerning(*previous, previousByte, glyph, byte);
            }
            place(glyph, pen);
            pen += glyph.advance;
            previous = &glyph;
            previousByte = byte;
        }
        return pen;
    }

    void ComputeAverage()
    {
        const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        const long unitsPerEm = face->units_per_EM;
        if (os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0 &&
            unitsPerEm > 0) {
            const long long scaled = 2LL * os2->xAvgCharWidth * face->size->metrics.x_ppem;
            average = static_cast<int>((scaled + unitsPerEm) / (2 * unitsPerEm));
            hasAverage = true;
            return;
        }
        long long sum = 0;
        long long glyphs = 0;
        for (std::uint32_t c = 0x20; c <= 0x7E; ++c) {
            if (FT_Get_Char_Index(face, c) == 0) continue;
            sum += Load(c).advance;
            ++glyphs;
        }
        if (glyphs > 0) {
            average = ClampToInt((2 * sum + glyphs) / (2 * glyphs));
            hasAverage = true;
        }
    }
};

std::unique_ptr<FontMeasurer> FontMeasurer::Create(const Options& options, std::string* error)
{
    std::string ignored;
    std::string& reason = error != nullptr ? *error : ignored;
    if (options.pixelSize < 1 || options.pixelSize > kMaxPixelSize) {
        reason = "font size " + std::to_string(options.pixelSize) + " px is outside 1 to " +
                 std::to_string(kMaxPixelSize);
        return nullptr;
    }
    std::unique_ptr<Impl> impl(new Impl);
    const int codePage = options.codePage == -1 ? GetMultibyteCodePage() : options.codePage;
    impl->utf8 = codePage == NUMLET_CODE_PAGE_UTF8;
    if (!impl->utf8 && !impl->codePage.Build(codePage, &reason)) return nullptr;

    if (options.file.empty()) {
        numlet::measure::FoundFont found;
        if (!numlet::measure::FindFont(options.family, options.style, &found, &reason))
            return nullptr;
        impl->file = found.file;
        impl->faceIndex = found.faceIndex;
    } else {
        impl->file = options.file;
        impl->faceIndex = options.faceIndex;
    }

    if (FT_Init_FreeType(&impl->library) != 0) {
        impl->library = nullptr;
        reason = "FreeType could not be initialised";
        return nullptr;
    }
    if (impl->faceIndex < 0 ||
        FT_New_Face(impl->library, impl->file.c_str(), impl->faceIndex, &impl->face) != 0) {
        impl->face = nullptr;
        reason = "cannot open font file \"" + impl->file + "\" (face " +
                 std::to_string(impl->faceIndex) + ")";
        return nullptr;
    }
    FT_Face face = impl->face;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        reason = "font \"" + impl->file + "\" has no Unicode character map";
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(options.pixelSize)) != 0) {
        reason = "font \"" + impl->file + "\" has no " + std::to_string(options.pixelSize) +
                 " px size";
        return nullptr;
    }
    impl->family = face->family_name != nullptr ? face->family_name : "";
    impl->style = face->style_name != nullptr ? face->style_name : "";
    impl->pixelSize = options.pixelSize;
    impl->kerning = options.kerning && FT_HAS_KERNING(face);
    for (int b = 0; b < 256; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        std::uint32_t codePoint = kUnmapped;
        if (impl->utf8) {
            codePoint = b < 0x80 ? byte : numlet::text::kReplacementCharacter;
        } else if (!impl->codePage.IsLead(byte)) {
            codePoint = impl->codePage.Single(byte);
        }
        impl->single[byte] = impl->Load(codePoint);
        impl->singleAdvance[byte] = impl->single[byte].advance;
    }
    impl->pairRows.resize(static_cast<std::size_t>(impl->codePage.LeadCount()));
    if (impl->utf8) {
        impl->pairAdvance.resize(30 * 256);
        for (std::size_t i = 0; i < impl->pairAdvance.size(); ++i) {
            impl->pairAdvance[i] = (i & 0xC0) == 0x80 ? Impl::kUnloaded : Impl::kNoPair;
        }
    }
    if (impl->utf8) {
        impl->leadPairs.assign(256 * 256, Impl::kOther);
        for (std::size_t second = 0; second < 256; ++second) {
            for (std::size_t lead = 0; lead < 0x80; ++lead)
                impl->leadPairs[lead | second << 8] = Impl::Packed(impl->singleAdvance[lead], 1);
        }
        impl->threeAdvance.assign(Impl::kBlock, Impl::kUnloaded);
    }
    impl->ComputeAverage();
    return std::unique_ptr<FontMeasurer>(new FontMeasurer(impl.release()));
}

FontMeasurer::FontMeasurer(Impl* impl) : impl_(impl) {}
FontMeasurer::~FontMeasurer() = default;

bool FontMeasurer::MeasureText(const char* text, int byteCount, int* width)
{
    if (width == nullptr || byteCount < 0 || (text == nullptr && byteCount > 0)) return false;
    if (impl_->kerning) {
        *width = ClampToInt(impl_->Walk(text, byteCount, [](const Glyph&, long long) {}));
        return true;
    }
    long long pen = 0;
    impl_->Advances(reinterpret_cast<const unsigned char*>(text), byteCount,
                    [&](int, int advance) { pen += advance; });
    *width = ClampToInt(pen);
    return true;
}

int FontMeasurer::MeasureAdvances(const char* text, int byteCount,
                                  numlet::detail::CharacterAdvance* advances, long long* sum,
                                  int* codePage)
{
    *sum = 0;
    // UTF-8 is read as text/Utf8.h reads it; the single-byte pages' bytes
    // are their characters. The double-byte pages' characters follow the
    // font's own table of lead bytes.
    *codePage = impl_->utf8 ? NUMLET_CODE_PAGE_UTF8
                            : impl_->codePage.LeadCount() == 0 ? NUMLET_CODE_PAGE_SINGLE_BYTE : -1;
    if (impl_->kerning) return -1;
    if (byteCount < 0 || (text == nullptr && byteCount > 0)) return 0;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    if (!impl_->utf8 && impl_->codePage.LeadCount() == 0) {
        return impl_->SingleEntries(bytes, byteCount, advances, sum);
    }
    if (impl_->utf8) return impl_->Utf8Entries(bytes, byteCount, advances, sum);
    return impl_->PairEntries(bytes, byteCount, advances, sum);
}

bool FontMeasurer::GetAverageCharWidth(int* width)
{
    if (width == nullptr || !impl_->hasAverage) return false;
    *width = impl_->average;
    return true;
}

const std::string& FontMeasurer::FontFile() const { return impl_->file; }
int FontMeasurer::FaceIndex() const { return impl_->faceIndex; }
const std::string& FontMeasurer::FamilyName() const { return impl_->family; }
const std::string& FontMeasurer::StyleName() const { return impl_->style; }
int FontMeasurer::PixelSize() const { return impl_->pixelSize; }

int FontMeasurer::Ascent() const
{
    return static_cast<int>((impl_->face->size->metrics.ascender + 63) / 64);
}

int FontMeasurer::Descent() const
{
    return static_cast<int>((-impl_->face->size->metrics.descender + 63) / 64);
}

int FontMeasurer::DrawText(const char* text, int byteCount, unsigned char* pixels, int width,
                           int height, int stride, int x, int baseline)
{
    if (byteCount < 0 || (text == nullptr && byteCount > 0)) return x;
    FT_Face face = impl_->face;
    const long long end = impl_->Walk(text, byteCount, [&](const Glyph& glyph, long long pen) {
        if (pixels == nullptr) return;
        if (FT_Load_Glyph(face, glyph.index, FT_LOAD_DEFAULT | FT_LOAD_RENDER) != 0) return;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const long long left = x + pen + face->glyph->bitmap_left;
        const long long top = static_cast<long long>(baseline) - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const long long y = top + row;
            if (y < 0 || y >= height) continue;
            const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const long long px = left + column;
                if (px < 0 || px >= width) continue;
                unsigned char coverage = 0;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                    coverage = (source[column / 8] & (0x80 >> (column % 8))) ? 255 : 0;
                } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    coverage = source[column];
                }
                unsigned char& target = pixels[y * stride + px];
                target = std::max(target, coverage);
            }
        }
    });
    return ClampToInt(x + end);
}
