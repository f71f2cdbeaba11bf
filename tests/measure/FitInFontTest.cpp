// Names shortened in a real font end inside the width they were fitted to,
// whenever prefix, "..." and suffix leave room for it.
#include "Numlet.h"
#include "support/CodePageScope.h"
#include "support/ShortenOptionsHost.h"
#include "support/WidthTable.h"
#include "numlet/FontMeasurer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char* const kNames[] = {
    "System.Unit.Group.Item",
    "Net.Alpha.Beta.Gamma.Msg",
    "Plant.Area51.Line_7.Station-West.Motor.Speed",
    "WAVE.AVATAR.To.Yo.TTTT.LTA.VA.Wi",
    "iiiiiiii.WWWWWWWW.iiiiiiii.WWWWWWWW.iiii",
    "Root/VeryLongFolderNameWithoutDots/Another/Leaf",
};

TEST(FitInFont, FittedNamesEndInsideTheWidth)
{
    for (int size : {11, 16, 23}) {
        FontMeasurer::Options fontOptions;
        fontOptions.family = "DejaVu Sans";
        fontOptions.pixelSize = size;
        std::string error;
        std::unique_ptr<FontMeasurer> font = FontMeasurer::Create(fontOptions, &error);
        ASSERT_TRUE(font) << error;
        auto measure = [&](const char* text) {
            int width = 0;
            font->MeasureText(text, static_cast<int>(std::char_traits<char>::length(text)),
                              &width);
            return width;
        };
        int checked = 0;
        for (const char* name : kNames) {
            for (int mode = 0; mode < 4; ++mode) {
                ShortenOptionsHost options;
                options.ellipsisAtStart = mode & 1;
                options.bySegments = (mode & 2) != 0;
                options.prefixSeparators = "./";
                options.suffixSeparators = "./";
                // Prefix, "..." and suffix: the narrowest any fit can be.
                ShortenOptionsHost hidden = options;
                hidden.hideMiddle = true;
                char floor[256];
                BuildShortenedObjectName(&hidden, name, font.get(), 0, floor, 255, nullptr);
                for (int width = 0; width <= 500; ++width) {
                    char out[256];
                    BuildShortenedObjectName(&options, name, font.get(), width, out, 255,
                                             nullptr);
                    if (measure(floor) > width) continue;
                    ++checked;
                    ASSERT_LE(measure(out), width)
                        << size << " px, mode " << mode << ": \"" << name << "\" -> \"" << out
                        << "\"";
                }
            }
        }
        EXPECT_GT(checked, 1000);
    }
}

// The font measurer seen as a host's measurer: every cut measured.
struct PlainFont final : ITextMeasurer {
    ITextMeasurer* font;
    explicit PlainFont(ITextMeasurer* f) : font(f) {}
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        return font->MeasureText(text, byteCount, width);
    }
    bool GetAverageCharWidth(int* width) override { return font->GetAverageCharWidth(width); }
};

// The selected code page and the page the font is made for: the cuts are
// summed from the font's advances in each reading of the name's bytes,
// including one that is not the selected page's.
struct PagePair {
    int selected;
    int font;
};

std::ostream& operator<<(std::ostream& os, const PagePair& pair)
{
    return os << "page " << pair.selected << ", font page " << pair.font;
}

const PagePair kPagePairs[] = {
    {NUMLET_CODE_PAGE_UTF8, NUMLET_CODE_PAGE_UTF8},
    {NUMLET_CODE_PAGE_SINGLE_BYTE, NUMLET_CODE_PAGE_SINGLE_BYTE},
    {NUMLET_CODE_PAGE_UTF8, NUMLET_CODE_PAGE_SINGLE_BYTE},
    {NUMLET_CODE_PAGE_SINGLE_BYTE, NUMLET_CODE_PAGE_UTF8},
    {932, 932},
    {NUMLET_CODE_PAGE_UTF8, 932},
};

// Beside the width table: ill-formed UTF-8 (cut sequences, continuation
// bytes alone, overlong forms, surrogates), four-byte sequences and
// double-byte characters whose trail bytes look like ASCII.
std::vector<std::string> CutNames()
{
    std::vector<std::string> names = WidthTable();
    for (const char* text : {
             "\xE2\x80.x\xC3.Ab\x80\x80" "cd.\xE2\x82\xAC",
             "\xF0\x9F\x98\x80.\xED\xA0\x80.\xC0\xAE\xC3\xA4\xC3\xA4\xC3\xA4.\xF4\x90\x80\x80",
             "Pre.\x82\xA0\x83\x5C\x81\x2E\x88\x41.xyz\x81",
             "\xCE\xA9\xCE\xBC.\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD\xE2\x80\xA6\xC3\xA4.Z",
         }) {
        names.emplace_back(text);
    }
    return names;
}

class CutsFromAdvances : public testing::TestWithParam<PagePair> {};

// The names at every width up to their own, cut at either end by
// characters and by segments: the cuts summed from the font measurer's
// advances give the texts of measuring every cut.
TEST_P(CutsFromAdvances, EqualMeasuringEveryCut)
{
    CodePageScope page(GetParam().selected);
    int compared = 0;
    for (int size : kWidthTableSizes) {
        FontMeasurer::Options fontOptions;
        fontOptions.family = "DejaVu Sans";
        fontOptions.pixelSize = size;
        fontOptions.codePage = GetParam().font;
        std::string error;
        std::unique_ptr<FontMeasurer> font = FontMeasurer::Create(fontOptions, &error);
        ASSERT_TRUE(font) << error;
        PlainFont plain(font.get());
        for (const std::string& name : CutNames()) {
            int nameWidth = 0;
            font->MeasureText(name.data(), static_cast<int>(name.size()), &nameWidth);
            for (int mode = 0; mode < 4; ++mode) {
                ShortenOptionsHost options;
                options.ellipsisAtStart = mode & 1;
                options.bySegments = (mode & 2) != 0;
                for (int width = 0; width <= nameWidth; ++width) {
                    char expected[256], actual[256];
                    BuildShortenedObjectName(&options, name.c_str(), &plain, width, expected, 255,
                                             nullptr);
                    BuildShortenedObjectName(&options, name.c_str(), font.get(), width, actual,
                                             255, nullptr);
                    ASSERT_STREQ(actual, expected) << name << " width " << width << " mode " << mode;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

INSTANTIATE_TEST_SUITE_P(Pages, CutsFromAdvances, testing::ValuesIn(kPagePairs));

} // namespace
