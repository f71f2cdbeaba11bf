// The font measurer on DejaVu Sans, checked against FreeType's own glyph
// advances and kerning read straight from the font file.
#include "numlet/CodePage.h"
#include "numlet/FontMeasurer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<FontMeasurer> Make(const std::string& family, int pixelSize,
                                   int codePage = 0, const std::string& style = "",
                                   bool kerning = false)
{
    FontMeasurer::Options options;
    options.family = family;
    options.style = style;
    options.pixelSize = pixelSize;
    options.codePage = codePage;
    options.kerning = kerning;
    std::string error;
    std::unique_ptr<FontMeasurer> measurer = FontMeasurer::Create(options, &error);
    EXPECT_TRUE(measurer) << error;
    return measurer;
}

int Measure(FontMeasurer& measurer, const std::string& text)
{
    int width = -12345;
    EXPECT_TRUE(measurer.MeasureText(text.data(), static_cast<int>(text.size()), &width));
    return width;
}

// FreeType opened on its own: the face of the measurer's file at a size.
class Reference {
public:
    Reference(const std::string& file, int pixelSize)
    {
        EXPECT_EQ(FT_Init_FreeType(&library_), 0);
        EXPECT_EQ(FT_New_Face(library_, file.c_str(), 0, &face_), 0);
        EXPECT_EQ(FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)), 0);
    }
    ~Reference()
    {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }

    // Hinted advances and (when asked) kerning, each rounded to whole
    // pixels, for a text of Unicode characters.
    int Width(const std::u32string& text, bool kerning = false) const
    {
        double total = 0;
        FT_UInt previous = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const FT_UInt glyph = FT_Get_Char_Index(face_, text[i]);
            if (kerning && i > 0) {
                FT_Vector kerning{0, 0};
                FT_Get_Kerning(face_, previous, glyph, FT_KERNING_DEFAULT, &kerning);
                total += std::floor(kerning.x / 64.0 + 0.5);
            }
            EXPECT_EQ(FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT), 0);
            total += std::floor(face_->glyph->advance.x / 64.0 + 0.5);
            previous = glyph;
        }
        return static_cast<int>(total);
    }

    FT_Face Face() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

struct WidthCase {
    int codePage;
    const char* text;        // in the code page
    const char32_t* unicode; // the same text
};

const WidthCase kWidthCases[] = {
    {1252, "", U""},
    {1252, "i", U"i"},
    {1252, "...", U"..."},
    {1252, "System.Unit.Group.Item", U"System.Unit.Group.Item"},
    {1252, "AVATAR To WAVE", U"AVATAR To WAVE"},  // kerning pairs
    {1252, "Net.Alpha.Beta.Gamma.Msg", U"Net.Alpha.Beta.Gamma.Msg"},
    {1252, "\xC4rger \xFC" "ber \x80" "5", U"\u00C4rger \u00FCber \u20AC" "5"},
    {65001, "\xC3\x84rger \xC3\xBC" "ber \xE2\x82\xAC" "5", U"\u00C4rger \u00FCber \u20AC" "5"},
    {65001, "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1.\xD0\x94\xD0\xB0\xD0\xBD\xD0\xBD"
            "\xD1\x8B\xD0\xB5\xE2\x80\xA6",
     U"\u03A9\u03BC\u03AD\u03B3\u03B1.\u0414\u0430\u043D\u043D\u044B\u0435\u2026"},
    {65001, "AV\xC3\x84V", U"AV\u00C4V"},
    {65001, "\xF0\x9F\x98\x80", U"\U0001F600"},  // no glyph: the missing glyph
    // Each ill-formed byte measures as U+FFFD.
    {65001, "a\xC3" "b\x80", U"a\uFFFDb\uFFFD"},
    {65001, "\xED\xA0\x80\xC0\xAE", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {65001, "\xF5\xE2\x80", U"\uFFFD\uFFFD\uFFFD"},
};

class FontWidths : public testing::TestWithParam<bool> {};

TEST_P(FontWidths, AreFreeTypesAdvancesWithKerningWhenAsked)
{
    const bool kerning = GetParam();
    for (int size : {9, 13, 16, 33}) {
        for (int page : {1252, 65001}) {
            std::unique_ptr<FontMeasurer> font = Make("DejaVu Sans", size, page, "", kerning);
            ASSERT_TRUE(font);
            const Reference reference(font->FontFile(), size);
            ASSERT_TRUE(FT_HAS_KERNING(reference.Face()));
            for (const WidthCase& c : kWidthCases) {
                if (c.codePage != page) continue;
                EXPECT_EQ(Measure(*font, c.text), reference.Width(c.unicode, kerning))
                    << size << " px \"" << c.text << "\"";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kerning, FontWidths, testing::Bool());

TEST(FontMeasurer, KerningIsAnOptionOffByDefault)
{
    std::unique_ptr<FontMeasurer> plain = Make("DejaVu Sans", 32);
    std::unique_ptr<FontMeasurer> kerned = Make("DejaVu Sans", 32, 0, "", true);
    ASSERT_TRUE(plain && kerned);
    EXPECT_FALSE(FontMeasurer::Options().kerning);
    EXPECT_EQ(Measure(*plain, "AV"), Measure(*plain, "A") + Measure(*plain, "V"));
    EXPECT_LT(Measure(*kerned, "AV"), Measure(*kerned, "A") + Measure(*kerned, "V"));
    EXPECT_EQ(Measure(*kerned, "AB"), Measure(*kerned, "A") + Measure(*kerned, "B"));
    // The pen positions of drawing follow the widths.
    EXPECT_EQ(kerned->DrawText("AV", 2, nullptr, 0, 0, 0, 0, 0), Measure(*kerned, "AV"));
    EXPECT_EQ(plain->DrawText("AV", 2, nullptr, 0, 0, 0, 0, 0), Measure(*plain, "AV"));
}

// UTF-8 text is drawn with the glyphs of its characters: the same pixels
// as the Windows-1252 bytes of the same text.
TEST(FontMeasurer, DrawsUtf8TextWithItsGlyphs)
{
    std::unique_ptr<FontMeasurer> utf8 = Make("DejaVu Sans", 20, 65001);
    std::unique_ptr<FontMeasurer> western = Make("DejaVu Sans", 20, 1252);
    ASSERT_TRUE(utf8 && western);
    const int width = 120;
    const int height = utf8->Ascent() + utf8->Descent();
    auto draw = [&](FontMeasurer& font, const std::string& text) {
        std::vector<unsigned char> canvas(static_cast<std::size_t>(width * height), 0);
        font.DrawText(text.data(), static_cast<int>(text.size()), canvas.data(), width, height,
                      width, 2, font.Ascent());
        return canvas;
    };
    const std::vector<unsigned char> drawn = draw(*utf8, "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(drawn, draw(*western, "Gr\xFC\xDF" "e"));
    EXPECT_NE(drawn, draw(*western, "Gr\xC3\xBC\xC3\x9F" "e"));
}

// A UTF-8 measurer counts only the bytes it is given: a sequence that the
// count cuts off measures as U+FFFD for each byte left of it.
TEST(FontMeasurer, Utf8SequenceCutByTheCount)
{
    std::unique_ptr<FontMeasurer> font = Make("DejaVu Sans", 16, 65001);
    ASSERT_TRUE(font);
    const int replacement = Measure(*font, "\xEF\xBF\xBD");
    int width = -1;
    ASSERT_TRUE(font->MeasureText("a\xE2\x80\xA6", 3, &width));
    EXPECT_EQ(width, Measure(*font, "a") + 2 * replacement);
    ASSERT_TRUE(font->MeasureText("a\xE2\x80\xA6", 4, &width));
    EXPECT_EQ(width, Measure(*font, "a\xE2\x80\xA6"));
    EXPECT_NE(width, Measure(*font, "a") + 3 * replacement);
}

// UTF-8 texts whose characters' advances one pass gives: every kind of
// sequence, well-formed or not, at the end and two bytes and more before it.
const char* const kUtf8EntryTexts[] = {
    "plain text.",
    "\xCE\xA9\xCE\xBC\xD0\x94.\xE2\x82\xAC\xE4\xB8\xAD" "x\xC3\xA4\xE2\x80\xA6",
    "\xF0\x9F\x98\x80" "a\xF0\x9F\x98" "b\xF0\x9F",
    "\xE0\x80\xAF\xED\xA0\x80\xE0\xA4\x85\xED\x9F\xBF\xE0\xA0",
    "\xC0\xAF\xC1\xBF\xC2\x80\xDF\xBF\x80\xBF\xF5\x80\xFF\xFE",
    "\xE2\x82" "a\xE2" "b\xC3\xE1\x80\x80\xEC\xBF\xBF\xEE\x80\x80\xEF\xBF\xBD\xC3",
    "\xE1\x80" "\xCE\xE2\x82" "\xCE",
    // Neighbours in one row of 256 code points, of different advances.
    "\xE2\x80\x93\xE2\x80\x94\xE2\x80\x92\xE2\x81\x93\xE2\x80\xA6\xE2\x82\xAC",
    // After a loaded character, the first two bytes of its block before
    // bytes that do not continue them.
    "\xE2\x82\xAC\xE2\x82" "a\xE2\x82\xC0\xE2\x82\x7F\xE2\x82\xE2\x82\xAC",
    // After a loaded character, its block's first and last code points;
    // the first and last blocks of three bytes.
    "\xE2\x82\xAC\xE2\x82\x80\xE2\x82\xBF\xE0\xA0\x80\xE0\xA0\xBF\xEF\xBF\xBD\xEF\xBF\xBF\xEF\xBF",
};

class FontUtf8Entries : public testing::TestWithParam<const char*> {};

// The characters that MeasureAdvances gives for every count of the text
// cover its bytes in order, each measuring alone as its entry says and all
// adding up to the text's width; the first passes, which load the glyphs,
// and the later ones, which find them loaded, give the same entries.
TEST_P(FontUtf8Entries, CoverTheTextAndMeasureAsItsCharacters)
{
    std::unique_ptr<FontMeasurer> font = Make("DejaVu Sans", 16, 65001);
    ASSERT_TRUE(font);
    const std::string text = GetParam();
    const int length = static_cast<int>(text.size());
    using Entries = std::vector<numlet::detail::CharacterAdvance>;
    auto pass = [&](int count, Entries* entries, long long* sum) {
        entries->assign(static_cast<std::size_t>(length) + 1, {-1, -1});
        int codePage = 0;
        const int characters = font->MeasureAdvances(text.data(), count, entries->data(), sum,
                                                     &codePage);
        EXPECT_EQ(codePage, NUMLET_CODE_PAGE_UTF8);
        entries->resize(static_cast<std::size_t>(std::max(characters, 0)));
        return characters;
    };
    // The longest counts first, while no glyph is loaded.
    std::vector<Entries> first(static_cast<std::size_t>(length) + 1);
    std::vector<long long> firstSums(first.size());
    for (int count = length; count >= 0; --count) {
        pass(count, &first[static_cast<std::size_t>(count)], &firstSums[static_cast<std::size_t>(count)]);
    }
    for (int count = 0; count <= length; ++count) {
        SCOPED_TRACE("count " + std::to_string(count));
        Entries entries;
        long long sum = -1;
        const int characters = pass(count, &entries, &sum);
        ASSERT_GE(characters, 0);
        ASSERT_LE(characters, count);
        long long total = 0;
        for (int i = 0; i < characters; ++i) {
            // All of one byte: the offsets may be left unwritten.
            auto start = [&](int k) {
                if (k == characters) return count;
                return characters == count ? k : entries[static_cast<std::size_t>(k)].offset;
            };
            ASSERT_LT(start(i), start(i + 1)) << "character " << i;
            if (i == 0) {
                EXPECT_EQ(start(0), 0);
            }
            const std::string character = text.substr(static_cast<std::size_t>(start(i)),
                                                      static_cast<std::size_t>(start(i + 1) - start(i)));
            EXPECT_EQ(entries[static_cast<std::size_t>(i)].advance, Measure(*font, character))
                << "character " << i;
            total += entries[static_cast<std::size_t>(i)].advance;
        }
        EXPECT_EQ(sum, total);
        EXPECT_EQ(sum, Measure(*font, text.substr(0, static_cast<std::size_t>(count))));
        const Entries& loading = first[static_cast<std::size_t>(count)];
        ASSERT_EQ(loading.size(), entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (characters != count) {
                EXPECT_EQ(loading[i].offset, entries[i].offset);
            }
            EXPECT_EQ(loading[i].advance, entries[i].advance);
        }
        EXPECT_EQ(firstSums[static_cast<std::size_t>(count)], sum);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FontUtf8Entries, testing::ValuesIn(kUtf8EntryTexts));

// A text of three-byte characters from the given number of blocks of 64
// code points, one character of each, then another of each, and a
// malformed sequence after either round: the blocks that the walk of the
// entries keeps run out before the last ones of the larger counts. The
// first 200 blocks are ideographs, which DejaVu Sans lacks; the others
// come from General Punctuation on, of glyphs of many widths.
class FontUtf8Blocks : public testing::TestWithParam<int> {};

TEST_P(FontUtf8Blocks, EntriesMeasureAsTheCharacters)
{
    std::unique_ptr<FontMeasurer> font = Make("DejaVu Sans", 16, 65001);
    ASSERT_TRUE(font);
    const int blocks = GetParam();
    std::vector<std::string> characters;
    for (int round = 0; round < 2; ++round) {
        for (int b = 0; b < blocks; ++b) {
            const unsigned start = b < 200 ? 0x4E00 + 64 * b : 0x2000 + 64 * (b - 200);
            const unsigned codePoint = start + (37 * b + round) % 64;
            characters.push_back({static_cast<char>(0xE0 | codePoint >> 12),
                                  static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)),
                                  static_cast<char>(0x80 | (codePoint & 0x3F))});
        }
        for (const char* malformed : {"\xE0", "\x80", "\x80", "\xED", "\xA0", "\x80"})
            characters.push_back(malformed);
    }
    std::string text;
    for (const std::string& character : characters) text += character;
    for (const char* pass : {"loading", "loaded"}) {
        SCOPED_TRACE(pass);
        std::vector<numlet::detail::CharacterAdvance> entries(text.size(), {-1, -1});
        long long sum = -1;
        int codePage = 0;
        ASSERT_EQ(font->MeasureAdvances(text.data(), static_cast<int>(text.size()),
                                        entries.data(), &sum, &codePage),
                  static_cast<int>(characters.size()));
        int offset = 0;
        long long total = 0;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            EXPECT_EQ(entries[i].offset, offset) << "character " << i;
            EXPECT_EQ(entries[i].advance, Measure(*font, characters[i])) << "character " << i;
            offset += static_cast<int>(characters[i].size());
            total += entries[i].advance;
        }
        EXPECT_EQ(sum, total);
        EXPECT_EQ(sum, Measure(*font, text));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, FontUtf8Blocks, testing::Values(1, 200, 255, 256, 330));

TEST(FontMeasurer, MeasuresOnlyTheCountedBytes)
{
    std::unique_ptr<FontMeasurer> font = Make("DejaVu Sans", 16);
    ASSERT_TRUE(font);
    int width = -1;
    ASSERT_TRUE(font->MeasureText("WWWiii", 3, &width));
    EXPECT_EQ(width, Measure(*font, "WWW"));
    ASSERT_TRUE(font->MeasureText(nullptr, 0, &width));
    EXPECT_EQ(width, 0);
    EXPECT_FALSE(font->MeasureText(nullptr, 1, &width));
    EXPECT_FALSE(font->MeasureText("abc", -1, &width));
}

TEST(FontMeasurer, AverageWidthIsScaledOs2Value)
{
    for (int size : {8, 13, 16, 40, 100}) {
        std::unique_ptr<FontMeasurer> font = Make("DejaVu Sans", size);
        ASSERT_TRUE(font);
        const Reference reference(font->FontFile(), size);
        const TT_OS2* os2 =
            static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(reference.Face(), FT_SFNT_OS2));
        ASSERT_NE(os2, nullptr);
        const double exact =
            static_cast<double>(os2->xAvgCharWidth) * size / reference.Face()->units_per_EM;
        int average = -1;
        ASSERT_TRUE(font->GetAverageCharWidth(&average));
        EXPECT_EQ(average, static_cast<int>(std::floor(exact + 0.5))) << size << " px";
    }
}

// A copy of a TrueType file without its OS/2 table: the table's entry in
// the directory goes, the directory keeps its size (zeros at its end) and
// every other table stays where it was.
std::string WithoutOs2(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(font[at]) << 8 |
                                     static_cast<unsigned char>(font[at + 1]));
    };
    const unsigned tables = u16(4);
    std::string directory;
    for (unsigned i = 0; i < tables; ++i) {
        const std::string entry = font.substr(12 + 16 * i, 16);
        if (entry.compare(0, 4, "OS/2") != 0) directory += entry;
    }
    EXPECT_EQ(directory.size(), 16 * (tables - 1));
    font[4] = static_cast<char>((tables - 1) >> 8);
    font[5] = static_cast<char>((tables - 1) & 0xFF);
    font.replace(12, directory.size(), directory);
    font.replace(12 + directory.size(), 16, std::string(16, '\0'));
    // One file per process: other builds may run the same test at once.
    const std::string copy =
        testing::TempDir() + "numlet-no-os2-" + std::to_string(getpid()) + ".ttf";
    std::ofstream(copy, std::ios::binary) << font;
    return copy;
}

TEST(FontMeasurer, AverageWidthWithoutOs2IsTheMeanAsciiAdvance)
{
    std::unique_ptr<FontMeasurer> regular = Make("DejaVu Sans", 16);
    ASSERT_TRUE(regular);
    FontMeasurer::Options options;
    options.file = WithoutOs2(regular->FontFile());
    options.pixelSize = 16;
    std::string error;
    std::unique_ptr<FontMeasurer> font = FontMeasurer::Create(options, &error);
    ASSERT_TRUE(font) << error;

    const Reference reference(options.file, 16);
    ASSERT_EQ(FT_Get_Sfnt_Table(reference.Face(), FT_SFNT_OS2), nullptr);
    double sum = 0;
    int count = 0;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        if (FT_Get_Char_Index(reference.Face(), c) == 0) continue;
        sum += reference.Width(std::u32string(1, c));
        ++count;
    }
    ASSERT_EQ(count, 95);
    int average = -1;
    ASSERT_TRUE(font->GetAverageCharWidth(&average));
    EXPECT_EQ(average, static_cast<int>(std::floor(sum / count + 0.5)));
    int withTable = -1;
    ASSERT_TRUE(regular->GetAverageCharWidth(&withTable));
    EXPECT_NE(average, withTable);  // 9 px from the advances, 8 px from OS/2
    EXPECT_EQ(Measure(*font, "System.Unit"), Measure(*regular, "System.Unit"));
    std::remove(options.file.c_str());
}

// In a double-byte page a lead byte and its trail byte are one character.
// DejaVu Sans has no kana, so each such character is the missing glyph, as
// is a byte that Windows-1252 leaves unmapped (0x81).
TEST(FontMeasurer, DoubleByteCharactersAreOneGlyph)
{
    std::unique_ptr<FontMeasurer> western = Make("DejaVu Sans", 20, 1252);
    std::unique_ptr<FontMeasurer> japanese = Make("DejaVu Sans", 20, 932);
    ASSERT_TRUE(western && japanese);
    const int missing = Measure(*western, "\x81");
    ASSERT_GT(missing, 0);
    EXPECT_EQ(Measure(*japanese, "\x82\xA0"), missing);          // hiragana a
    EXPECT_EQ(Measure(*japanese, "\x83\x41"), missing);          // trail byte "A"
    EXPECT_EQ(Measure(*japanese, "A\x83\x41" "B"), Measure(*western, "A\x81" "B"));
    EXPECT_EQ(Measure(*japanese, "\x83"), missing);              // lone lead byte
    EXPECT_EQ(Measure(*japanese, "System.Unit"), Measure(*western, "System.Unit"));
    // By default a measurer takes the code page selected in the library.
    ASSERT_EQ(SetMultibyteCodePage(932), 0);
    std::unique_ptr<FontMeasurer> selected = Make("DejaVu Sans", 20, -1);
    SetMultibyteCodePage(NUMLET_CODE_PAGE_SINGLE_BYTE);
    ASSERT_TRUE(selected);
    EXPECT_EQ(Measure(*selected, "\x83\x41"), missing);
    EXPECT_EQ(Measure(*Make("DejaVu Sans", 20, -1), "\x83\x41"), Measure(*western, "\x83\x41"));
    for (int page : {936, 949, 950}) {
        std::unique_ptr<FontMeasurer> font = Make("DejaVu Sans", 20, page);
        ASSERT_TRUE(font);
        EXPECT_EQ(Measure(*font, "\xB0\xA1"), missing) << page;
        EXPECT_EQ(Measure(*font, "\x81\x40"), missing) << page;  // lead byte iconv lacks
    }
}

TEST(FontMeasurer, FindsFamiliesStylesAndFiles)
{
    std::unique_ptr<FontMeasurer> fallback = Make("", 16);
    std::unique_ptr<FontMeasurer> generic = Make("sans-serif", 16);
    std::unique_ptr<FontMeasurer> bold = Make("DejaVu Sans", 16, 0, "Bold");
    ASSERT_TRUE(fallback && generic && bold);
    EXPECT_EQ(fallback->FontFile(), generic->FontFile());
    EXPECT_EQ(bold->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(bold->StyleName(), "Bold");
    EXPECT_GT(Measure(*bold, "System.Unit.Group.Item"),
              Measure(*Make("DejaVu Sans", 16), "System.Unit.Group.Item"));

    FontMeasurer::Options byFile;
    byFile.file = bold->FontFile();
    byFile.pixelSize = 16;
    std::unique_ptr<FontMeasurer> file = FontMeasurer::Create(byFile, nullptr);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->StyleName(), "Bold");
    EXPECT_EQ(Measure(*file, "Group"), Measure(*bold, "Group"));
}

struct ErrorCase {
    const char* family;
    const char* style;
    const char* file;
    int pixelSize;
    int codePage;
    const char* inMessage;
};

const ErrorCase kErrorCases[] = {
    {"No Such Family Anywhere", "", "", 16, 0, "No Such Family Anywhere"},
    {"DejaVu Sans", "Wobbly", "", 16, 0, "Wobbly"},
    {"", "", "/nonexistent/font.ttf", 16, 0, "/nonexistent/font.ttf"},
    {"", "", "/etc/hostname", 16, 0, "/etc/hostname"},
    {"", "", "", 0, 0, "0 px"},
    {"", "", "", -3, 0, "-3 px"},
    {"", "", "", 5000, 0, "5000 px"},
    {"", "", "", 16, 437, "437"},
    {"", "", "", 16, 65000, "65000"},
};

TEST(FontMeasurer, CreationReportsErrors)
{
    for (const ErrorCase& c : kErrorCases) {
        FontMeasurer::Options options;
        options.family = c.family;
        options.style = c.style;
        options.file = c.file;
        options.pixelSize = c.pixelSize;
        options.codePage = c.codePage;
        std::string error;
        EXPECT_EQ(FontMeasurer::Create(options, &error), nullptr) << c.inMessage;
        EXPECT_NE(error.find(c.inMessage), std::string::npos) << error;
        EXPECT_EQ(FontMeasurer::Create(options, nullptr), nullptr) << c.inMessage;
    }
}

TEST(FontMeasurer, DrawsInsideTheCanvasUpToTheMeasuredWidth)
{
    std::unique_ptr<FontMeasurer> font = Make("DejaVu Sans", 20);
    ASSERT_TRUE(font);
    const std::string text = "System.Unit";
    const int width = Measure(*font, text);
    const int canvasWidth = width + 10;
    const int height = font->Ascent() + font->Descent();
    const int guard = 64;
    std::vector<unsigned char> memory(static_cast<std::size_t>(canvasWidth * height + 2 * guard),
                                      0xAB);
    unsigned char* canvas = memory.data() + guard;
    std::fill(canvas, canvas + canvasWidth * height, 0);
    EXPECT_EQ(font->DrawText(text.data(), static_cast<int>(text.size()), canvas, canvasWidth,
                             height, canvasWidth, 5, font->Ascent()),
              5 + width);
    int inked = 0;
    int rightmost = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < canvasWidth; ++x) {
            if (canvas[y * canvasWidth + x] != 0) {
                ++inked;
                rightmost = std::max(rightmost, x);
            }
        }
    }
    EXPECT_GT(inked, 50);
    EXPECT_LT(rightmost, 5 + width + 1);
    for (int i = 0; i < guard; ++i) {
        EXPECT_EQ(memory[static_cast<std::size_t>(i)], 0xAB);
        EXPECT_EQ(memory[memory.size() - 1 - static_cast<std::size_t>(i)], 0xAB);
    }
    // Drawn off the canvas entirely: nothing written, the pen still moves.
    EXPECT_EQ(font->DrawText(text.data(), static_cast<int>(text.size()), canvas, canvasWidth,
                             height, canvasWidth, -1000, -1000),
              -1000 + width);
}

} // namespace
