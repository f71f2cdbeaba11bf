/*
 * Fills a table that turns the bytes of a code page into code points, so that lookups afterwards
 * touch only arrays. Build finds the page in kPages, opens a Converter for it and goes through the
 * 256 byte values, numbering the lead bytes as it meets them; that count then sizes the pair
 * table, which is filled lead by lead. Last, it looks up known characters in the finished table
 * and fails if they differ. An unsupported page or a missing conversion leaves an earlier table
 * untouched; a failed last check does not.
 */
#include "measure/CodePageTable.h"

#include <iconv.h>

namespace numlet::measure {
namespace {

struct PageInfo {
    int number;
    const char* iconvName;
    // Lead bytes, the ranges that numlet/CodePage.h gives for the name
    // functions (iconv's own idea of them differs for 949 and 950).
    unsigned char leadRanges[2][2];
    // One double-byte character of the page and its code point, to check
    // the conversion.
    unsigned char probe[2];
    std::uint32_t probeCodePoint;
};

constexpr PageInfo kPages[] = {
    {1252, "CP1252", {{0, 0}, {0, 0}}, {0x80, 0}, 0x20AC},           // euro sign
    {932, "CP932", {{0x81, 0x9F}, {0xE0, 0xFC}}, {0x82, 0xA0}, 0x3042}, // hiragana a
    {936, "CP936", {{0x81, 0xFE}, {0, 0}}, {0xB0, 0xA1}, 0x554A},
    {949, "CP949", {{0x81, 0xFE}, {0, 0}}, {0xB0, 0xA1}, 0xAC00},       // hangul ga
    {950, "CP950", {{0x81, 0xFE}, {0, 0}}, {0xA4, 0x40}, 0x4E00},
};

class Converter {
public:
    // The explicit byte order of UTF-32LE keeps iconv from writing a byte order mark, so one
    // character gives exactly four bytes.
    explicit Converter(const char* from) : cd_(iconv_open("UTF-32LE", from)) {}
    ~Converter()
    {
        // iconv_open reports failure as -1, which is no descriptor to close.
        if (Ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts exactly `count` bytes into one code point; false when they
    // are not one character of the page.
    bool Convert(const unsigned char* bytes, std::size_t count, std::uint32_t* codePoint)
    {
        // Returns the descriptor to its initial state, so that a rejected input cannot affect the
        // next one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char in[2] = {static_cast<char>(bytes[0]), count > 1 ? static_cast<char>(bytes[1]) : '\0'};
        unsigned char out[16];
        char* inPos = in;
        char* outPos = reinterpret_cast<char*>(out);
        std::size_t inLeft = count;
        std::size_t outLeft = sizeof out;
        const std::size_t rc = iconv(cd_, &inPos, &inLeft, &outPos, &outLeft);
        // Two bytes read as two separate characters give 8 bytes of output and are refused, as is
        // an incomplete or invalid sequence.
        if (rc == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4) {
            return false;
        }
        *codePoint = static_cast<std::uint32_t>(out[0]) | static_cast<std::uint32_t>(out[1]) << 8 |
                     static_cast<std::uint32_t>(out[2]) << 16 |
                     static_cast<std::uint32_t>(out[3]) << 24;
        return true;
    }

private:
    iconv_t cd_;
};

bool IsLeadOf(const PageInfo& page, unsigned char byte)
{
    for (const auto& range : page.leadRanges) {
        // An unused range is {0, 0}; without the first test, byte 0 would count as a lead.
        if (range[0] != 0 && byte >= range[0] && byte <= range[1]) return true;
    }
    return false;
}

} // namespace

bool CodePageTable::Build(int codePage, std::string* error)
{
    if (codePage == 0) codePage = 1252;
    const PageInfo* page = nullptr;
    for (const PageInfo& p : kPages) {
        if (p.number == codePage) page = &p;
    }
    if (page == nullptr) {
        *error = "code page " + std::to_string(codePage) +
                 " is not supported (0 or 1252, 932, 936, 949, 950, 65001)";
        return false;
    }
    Converter converter(page->iconvName);
    if (!converter.Ok()) {
        *error = std::string("iconv has no conversion from ") + page->iconvName + " to UTF-32";
        return false;
    }

    leadCount_ = 0;
    for (int b = 0; b < 256; ++b) {
        const unsigned char byte = static_cast<unsigned char>(b);
        std::uint32_t codePoint = kUnmapped;
        const bool lead = IsLeadOf(*page, byte);
        const bool mapped = !lead && converter.Convert(&byte, 1, &codePoint);
        single_[byte] = mapped ? codePoint : kUnmapped;
        // Rows follow byte order: for 932, 0x81 to 0x9F take rows 0 to 30 and 0xE0 takes 31.
        leadRow_[byte] = lead ? static_cast<std::int16_t>(leadCount_++) : -1;
    }

    pairs_.assign(static_cast<std::size_t>(leadCount_) * 256, kUnmapped);
    for (int lead = 0; lead < 256; ++lead) {
        const int row = leadRow_[lead];
        if (row < 0) continue;
        for (int trail = 1; trail < 256; ++trail) {
            const unsigned char pair[2] = {static_cast<unsigned char>(lead),
                                           static_cast<unsigned char>(trail)};
            std::uint32_t codePoint = kUnmapped;
            if (converter.Convert(pair, 2, &codePoint)) {
                // For 932, lead 0xE0 and trail 0x40 land at 31 * 256 + 64 = 8000.
                pairs_[static_cast<std::size_t>(row) * 256 + trail] = codePoint;
            }
        }
    }

    // Pages with lead bytes are probed through Pair, which tests the row numbering as well.
    const std::uint32_t probe =
        leadCount_ > 0 ? Pair(page->probe[0], page->probe[1]) : Single(page->probe[0]);
    if (Single('A') != 'A' || probe != page->probeCodePoint) {
        *error = std::string("iconv's conversion from ") + page->iconvName +
                 " to UTF-32 gives wrong characters";
        return false;
    }
    return true;
}

} // namespace numlet::measure
