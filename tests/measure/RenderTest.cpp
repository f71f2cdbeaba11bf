// The picture of numlet shorten --render: fitted names, drawn in the font,
// end inside the marked width whenever prefix and suffix leave room.
#include "NameRender.h"

#include "Numlet.h"
#include "support/ShortenOptionsHost.h"
#include "numlet/FontMeasurer.h"

#include <png.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

bool ReadPng(const std::string& file, Image* image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    image->width = static_cast<int>(png.width);
    image->height = static_cast<int>(png.height);
    image->rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image->rgb.data(), 0, nullptr) != 0;
}

// The red mark's column: the first column that is pure mark colour.
int MarkColumn(const Image& image)
{
    for (int x = 0; x < image.width; ++x) {
        const unsigned char* p = image.At(x, image.height / 2);
        if (p[0] > 200 && p[1] < 40 && p[2] < 40) return x;
    }
    return -1;
}

TEST(Render, FittedNamesEndInsideTheMark)
{
    FontMeasurer::Options fontOptions;
    fontOptions.family = "DejaVu Sans";
    fontOptions.pixelSize = 16;
    std::string error;
    std::unique_ptr<FontMeasurer> font = FontMeasurer::Create(fontOptions, &error);
    ASSERT_TRUE(font) << error;
    const char* const names[] = {"System.Unit.Group.Item", "Net.Alpha.Beta.Gamma.Msg",
                                 "Plant.Area51.Line_7.Station-West.Motor.Speed", "A.B"};
    // One file per process: other builds may run the same test at once.
    const std::string file =
        testing::TempDir() + "numlet-render-" + std::to_string(getpid()) + ".png";
    int checked = 0;
    for (bool segments : {false, true}) {
        for (const char* name : names) {
            ShortenOptionsHost options;
            options.bySegments = segments;
            ShortenOptionsHost hidden;
            hidden.hideMiddle = true;
            char floor[256];
            BuildShortenedObjectName(&hidden, name, font.get(), 0, floor, 255, nullptr);
            int floorWidth = 0;
            font->MeasureText(floor, static_cast<int>(std::string(floor).size()), &floorWidth);
            for (int width = floorWidth; width <= 300; width += 7) {
                char out[256];
                BuildShortenedObjectName(&options, name, font.get(), width, out, 255, nullptr);
                ASSERT_TRUE(numlet::tool::RenderNames(*font, width, {{name, out}}, file, &error))
                    << error;
                Image image;
                ASSERT_TRUE(ReadPng(file, &image));
                const int mark = MarkColumn(image);
                ASSERT_GT(mark, 0);
                // The fitted name is drawn in black, the original in grey: a
                // dark pixel right of the mark is the fitted name running over.
                for (int y = 0; y < image.height; ++y) {
                    for (int x = mark + 1; x < image.width; ++x) {
                        const unsigned char* p = image.At(x, y);
                        ASSERT_FALSE(p[0] < 100 && p[1] < 100 && p[2] < 100)
                            << "\"" << out << "\" at " << width << " px: ink at " << x << ","
                            << y << " right of the mark at " << mark;
                    }
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 50);
    std::remove(file.c_str());
}

} // namespace
