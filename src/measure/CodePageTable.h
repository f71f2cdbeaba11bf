// The characters of a code page as Unicode code points, converted once with
// iconv when the table is built, so that measuring needs no conversion.
#ifndef NUMLET_MEASURE_CODEPAGETABLE_H
#define NUMLET_MEASURE_CODEPAGETABLE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace numlet::measure {

// A byte or byte pair that the code page does not map.
constexpr std::uint32_t kUnmapped = 0xFFFFFFFFu;

class CodePageTable {
public:
    // Builds the table of code page 0 or 1252 (Windows-1252), 932, 936, 949
    // or 950. False with the reason in *error for any other page or a
    // conversion that iconv does not provide or gets wrong.
    bool Build(int codePage, std::string* error);

    // Whether the byte starts a double-byte character.
    bool IsLead(unsigned char byte) const { return leadRow_[byte] >= 0; }
    // Code point of a single byte that is not a lead byte.
    std::uint32_t Single(unsigned char byte) const { return single_[byte]; }
    // Code point of a lead byte and its trail byte.
    std::uint32_t Pair(unsigned char lead, unsigned char trail) const
    {
        const int row = leadRow_[lead];
        return row < 0 ? kUnmapped : pairs_[static_cast<std::size_t>(row) * 256 + trail];
    }
    // Row number of a lead byte (0 to LeadCount() - 1), -1 for other bytes.
    int LeadRow(unsigned char byte) const { return leadRow_[byte]; }
    int LeadCount() const { return leadCount_; }

private:
    std::array<std::uint32_t, 256> single_{};
    std::array<std::int16_t, 256> leadRow_{};
    std::vector<std::uint32_t> pairs_;  // 256 code points per lead byte
    int leadCount_ = 0;
};

} // namespace numlet::measure

#endif
