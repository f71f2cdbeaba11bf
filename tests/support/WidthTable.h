// The strings whose widths the Windows stage compares: GDI under Wine
// against the font measurer, on the same font file and pixel sizes. UTF-8;
// each printable ASCII character alone, then names with kerning pairs,
// accents, Greek, Cyrillic and the ellipsis.
#ifndef NUMLET_TESTS_WIDTHTABLE_H
#define NUMLET_TESTS_WIDTHTABLE_H

#include <string>
#include <vector>

inline const int kWidthTableSizes[] = {13, 16};

inline std::vector<std::string> WidthTable()
{
    std::vector<std::string> table;
    for (char c = 0x20; c <= 0x7E; ++c) table.emplace_back(1, c);
    for (const char* text : {
             "AVAWAYTaToTeTr",
             "Motor_Speed_Setpoint.Channel_12.Value",
             "System.Unit.Group.Item",
             "WAVE.AVATAR.To.Yo.TTTT.LTA.VA.Wi",
             "...",
             "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F",  // umlauts, sharp s
             "Gr\xC3\xB6\xC3\x9F" "e.Stra\xC3\x9F" "e.\xC3\x84",
             "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1.\xCE\x94\xCE\xAD\xCE\xBB\xCF\x84\xCE\xB1",  // Greek
             "\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5.\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2"
             "\xD0\xBE\xD0\xB4",  // Cyrillic
             "Pumpe\xE2\x80\xA6" "Druck \xE2\x82\xAC" "5",  // ellipsis, euro sign
         }) {
        table.emplace_back(text);
    }
    return table;
}

#endif
