// The font measurer's C functions measure as the class does, and report why
// a measurer could not be made.
#include "numlet/numlet_c.h"

#include "numlet/FontMeasurer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(CFontMeasurer, MeasuresAsTheClass)
{
    numlet_font_options options{};
    options.family = "DejaVu Sans";
    options.pixel_size = 13;
    options.code_page = -1;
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
    EXPECT_EQ(m.measure_text(m.context, nullptr, 3, &width), 0);
    numlet_font_measurer_destroy(font);
}

TEST(CFontMeasurer, ErrorsAreReportedAndCut)
{
    numlet_font_options options{};
    options.file = "/nonexistent/font.ttf";
    char error[200] = "";
    EXPECT_EQ(numlet_font_measurer_create(&options, error, sizeof error), nullptr);
    EXPECT_NE(std::strstr(error, "/nonexistent/font.ttf"), nullptr) << error;

    char small[6] = "xxxxx";
    EXPECT_EQ(numlet_font_measurer_create(&options, small, sizeof small), nullptr);
    EXPECT_EQ(std::strlen(small), 5u);
    EXPECT_EQ(numlet_font_measurer_create(&options, nullptr, 0), nullptr);

    options = numlet_font_options{};
    options.pixel_size = 5000;
    EXPECT_EQ(numlet_font_measurer_create(&options, error, sizeof error), nullptr);
    EXPECT_STRNE(error, "");
    EXPECT_EQ(numlet_font_measurer_create(nullptr, error, sizeof error), nullptr);
    EXPECT_STREQ(error, "no options");

    numlet_font_measurer_destroy(nullptr);
    const numlet_measurer none = numlet_font_measurer_get(nullptr);
    int width = 0;
    EXPECT_EQ(none.measure_text(none.context, "a", 1, &width), 0);
    EXPECT_EQ(none.average_char_width(none.context, &width), 0);
}

} // namespace
