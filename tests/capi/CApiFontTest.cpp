// The font measurer's C functions measure as the class does, and report why
// a measurer could not be made.
#include "numlet/numlet_c.h"

#include "numlet/FontMeasurer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The measurer made through the C functions is compared with a FontMeasurer of the same family and
// pixel size, so the test needs no fixed pixel widths and holds for whatever version of the font
// is installed.
TEST(CFontMeasurer, MeasuresAsTheClass)
{
    // Value initialization leaves the unnamed options at 0 or null, among them the code page and
    // kerning.
    numlet_font_options options{};
    options.family = "DejaVu Sans";
    options.pixel_size = 13;
    char error[200] = "";
    numlet_font_measurer* font = numlet_font_measurer_create(&options, error, sizeof error);
    ASSERT_NE(font, nullptr) << error;
    FontMeasurer::Options cppOptions;
    cppOptions.family = "DejaVu Sans";
    cppOptions.pixelSize = 13;
    std::string cppError;
    auto reference = FontMeasurer::Create(cppOptions, &cppError);
    ASSERT_TRUE(reference) << cppError;

    const numlet_measurer m = numlet_font_measurer_get(font);
    for (const char* text : {"", "System.Unit", "WAVE Ta", "\xe9t\xe9"}) {
        // The two results start at different values, -1 and -2, so a call that reports success
        // without writing its width cannot pass as a match.
        int width = -1, expected = -2;
        const int n = static_cast<int>(std::strlen(text));
        ASSERT_EQ(m.measure_text(m.context, text, n, &width), 1);
        ASSERT_TRUE(reference->MeasureText(text, n, &expected));
        EXPECT_EQ(width, expected) << text;
    }
    int average = -1, expected = -2;
    EXPECT_EQ(m.average_char_width(m.context, &average), 1);
    reference->GetAverageCharWidth(&expected);
    EXPECT_EQ(average, expected);
    int width = 0;
    // A null text with a byte count of 3 is refused with 0 and not measured.
    EXPECT_EQ(m.measure_text(m.context, nullptr, 3, &width), 0);
    numlet_font_measurer_destroy(font);
}

// The options' code page and kerning: 0 is the page selected at creation,
// which a later selection does not change; the C++ options are told it.
TEST(CFontMeasurer, CodePageAndKerningAsTheClassOptions)
{
    // One row says what the C options hold, which page is selected while the measurer is made, and
    // which page the reference is told. In {0, 932, 932, 1} the C options leave the page open and
    // 932 is taken from the selection; in {1252, 65001, 1252, 0} the named page wins over the
    // selected one.
    const struct {
        int cPage;
        int selectedAtCreation;
        int cppPage;
        int kerning;
    } cases[] = {{0, 0, 0, 0},         {0, 65001, 65001, 0}, {0, 932, 932, 1},
                 {1252, 65001, 1252, 0}, {65001, 0, 65001, 1}, {932, 65001, 932, 0},
                 {936, 0, 936, 1}};
    // The texts read differently from page to page: the bytes 82 A0 are one character in 932, and
    // D0 96 is one character in UTF-8 but two in 1252.
    const std::vector<std::string> texts = {"AVATAR To WAVE", "W\xc3\xa4rme \xe2\x80\xa6",
                                            "\x82\xa0\x82\xa0", "\xe9t\xe9", "\xd0\x96\xd0\x96"};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.cPage << " selected " << c.selectedAtCreation
                                        << " kerning " << c.kerning);
        // The selection has to come before the creation, since a code page of 0 is settled there.
        ASSERT_EQ(numlet_set_code_page(c.selectedAtCreation), 0);
        numlet_font_options options{};
        options.family = "DejaVu Sans";
        options.pixel_size = 15;
        options.code_page = c.cPage;
        options.kerning = c.kerning;
        char error[200] = "";
        numlet_font_measurer* font = numlet_font_measurer_create(&options, error, sizeof error);
        ASSERT_NE(font, nullptr) << error;
        // The selection is moved to a page other than the one at creation, 932 after 0 and 0 after
        // the others. A measurer that looked up the selection on each call would now measure by
        // the wrong page.
        numlet_set_code_page(c.selectedAtCreation == 0 ? 932 : 0);

        FontMeasurer::Options cppOptions;
        cppOptions.family = "DejaVu Sans";
        cppOptions.pixelSize = 15;
        cppOptions.codePage = c.cppPage;
        cppOptions.kerning = c.kerning != 0;
        std::string cppError;
        auto reference = FontMeasurer::Create(cppOptions, &cppError);
        ASSERT_TRUE(reference) << cppError;
        const numlet_measurer m = numlet_font_measurer_get(font);
        for (const std::string& text : texts) {
            int width = -1, expected = -2;
            const int n = static_cast<int>(text.size());
            ASSERT_EQ(m.measure_text(m.context, text.c_str(), n, &width), 1);
            ASSERT_TRUE(reference->MeasureText(text.c_str(), n, &expected));
            EXPECT_EQ(width, expected) << text;
        }
        numlet_font_measurer_destroy(font);
    }
    // The selection belongs to the process, so it is put back to 0 for the tests that follow.
    numlet_set_code_page(0);

    // The switches of the table have an effect: kerning narrows a kerned
    // text, and UTF-8 reads a sequence as one character.
    int widths[2][2] = {};
    // The first index of widths is the kerning, the second is 1 for UTF-8 and 0 for 1252.
    for (int kerning : {0, 1}) {
        for (int page : {1252, 65001}) {
            numlet_font_options options{};
            options.family = "DejaVu Sans";
            options.pixel_size = 15;
            options.code_page = page;
            options.kerning = kerning;
            numlet_font_measurer* font = numlet_font_measurer_create(&options, nullptr, 0);
            ASSERT_NE(font, nullptr);
            const numlet_measurer m = numlet_font_measurer_get(font);
            // The text is 10 bytes without its terminator, which sizeof counts and the call below
            // leaves out. The last three bytes are one ellipsis in UTF-8 and three characters in
            // 1252.
            const char text[] = "AVATAR \xe2\x80\xa6";
            m.measure_text(m.context, text, static_cast<int>(sizeof text - 1),
                           &widths[kerning][page == 65001]);
            numlet_font_measurer_destroy(font);
        }
    }
    // Both widths are of page 1252, so only the kerning can make the difference.
    EXPECT_LT(widths[1][0], widths[0][0]);
    // Both widths are without kerning, so only the page can make the difference.
    EXPECT_NE(widths[0][1], widths[0][0]);
}

TEST(CFontMeasurer, ErrorsAreReportedAndCut)
{
    numlet_font_options options{};
    options.file = "/nonexistent/font.ttf";
    char error[200] = "";
    EXPECT_EQ(numlet_font_measurer_create(&options, error, sizeof error), nullptr);
    EXPECT_NE(std::strstr(error, "/nonexistent/font.ttf"), nullptr) << error;

    // Six bytes hold five characters and the terminator, so a message cut to fit has a length of
    // 5.
    char small[6] = "xxxxx";
    EXPECT_EQ(numlet_font_measurer_create(&options, small, sizeof small), nullptr);
    EXPECT_EQ(std::strlen(small), 5u);
    // A caller who does not want the message passes a null buffer of 0 bytes and still gets the
    // null result.
    EXPECT_EQ(numlet_font_measurer_create(&options, nullptr, 0), nullptr);

    // Clearing the options drops the font path set above, so the path cannot be what makes this
    // creation fail.
    options = numlet_font_options{};
    options.code_page = 437;
    EXPECT_EQ(numlet_font_measurer_create(&options, error, sizeof error), nullptr);
    EXPECT_STRNE(error, "");

    options = numlet_font_options{};
    options.pixel_size = 5000;
    EXPECT_EQ(numlet_font_measurer_create(&options, error, sizeof error), nullptr);
    EXPECT_STRNE(error, "");
    // Null options are reported with a text of their own, which is compared exactly because it
    // depends on no path or number.
    EXPECT_EQ(numlet_font_measurer_create(nullptr, error, sizeof error), nullptr);
    EXPECT_STREQ(error, "no options");

    // Destroying null does nothing, and a null font still yields a measurer with callable
    // functions. They return 0, so a caller that ignored a failed creation gets failed
    // measurements, not a call through a null function pointer.
    numlet_font_measurer_destroy(nullptr);
    const numlet_measurer none = numlet_font_measurer_get(nullptr);
    int width = 0;
    EXPECT_EQ(none.measure_text(none.context, "a", 1, &width), 0);
    EXPECT_EQ(none.average_char_width(none.context, &width), 0);
}

} // namespace
