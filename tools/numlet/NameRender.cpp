/*
 * Draws pairs of names into an RGB bitmap in memory and writes it as a PNG file. RenderNames first
 * measures each text to size the canvas and refuses one with too many pixels before allocating it.
 * Then it paints in layers, band first, text over it and the red mark last, since a later layer
 * covers or blends with what is there. Picture holds the pixels; its Fill and Text keep to the
 * canvas, while Put trusts its caller to do so.
 */
#include "NameRender.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace numlet::tool {
namespace {

constexpr int kMargin = 10;
constexpr int kLineGap = 4;
constexpr int kBlockGap = 10;
constexpr int kMaxCanvasWidth = 32000;
// At three bytes a pixel this bounds the bitmap at 192 million bytes.
constexpr long long kMaxPixels = 64LL * 1000 * 1000;

struct Color {
    unsigned char r, g, b;
};

constexpr Color kBackground{255, 255, 255};
constexpr Color kFitsBand{214, 245, 214};
constexpr Color kOverBand{250, 210, 210};
constexpr Color kMark{220, 0, 0};
constexpr Color kOriginalInk{110, 110, 110};
constexpr Color kFittedInk{0, 0, 0};

class Picture {
public:
    Picture(int width, int height)
        : width_(width), height_(height),
          rgb_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
    {
        Fill(0, 0, width, height, kBackground);
    }

    // Covers x0 to x1 - 1 and y0 to y1 - 1. Clipping makes a rectangle outside the canvas draw
    // nothing, which RenderNames relies on for a far mark.
    void Fill(int x0, int y0, int x1, int y1, Color c)
    {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, width_);
        y1 = std::min(y1, height_);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) Put(x, y, c, 255);
        }
    }

    // Ink over what is there, by coverage 0 to 255.
    void Put(int x, int y, Color c, int coverage)
    {
        // There is no range check here: x and y must lie on the canvas.
        unsigned char* p = &rgb_[(static_cast<std::size_t>(y) * width_ + x) * 3];
        const unsigned char channels[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i) {
            // Black ink at coverage 128 over white gives 255 * 127 / 255 = 127; coverage 255
            // replaces the old value exactly.
            p[i] = static_cast<unsigned char>((p[i] * (255 - coverage) + channels[i] * coverage) / 255);
        }
    }

    // Draws text with its baseline on row `baseline`, starting at x.
    void Text(FontMeasurer& font, const std::string& text, int x, int baseline, int top,
              int bottom, Color c)
    {
        const int rows = bottom - top;
        // The font draws into a coverage map of its own, whose row 0 is canvas row `top`; hence
        // the baseline is passed as baseline - top. Colour is added only when the map is blended
        // in below.
        std::vector<unsigned char> coverage(static_cast<std::size_t>(width_) * rows, 0);
        font.DrawText(text.data(), static_cast<int>(text.size()), coverage.data(), width_, rows,
                      width_, x, baseline - top);
        for (int y = 0; y < rows; ++y) {
            for (int px = 0; px < width_; ++px) {
                const int value = coverage[static_cast<std::size_t>(y) * width_ + px];
                if (value != 0 && top + y >= 0 && top + y < height_) Put(px, top + y, c, value);
            }
        }
    }

    bool Write(const std::string& file, std::string* error) const
    {
        // The pointer closes the file on each return path, including the one reached through
        // setjmp.
        std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
        if (!out) {
            *error = "cannot write \"" + file + "\": " + std::strerror(errno);
            return false;
        }
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
        if (png == nullptr || info == nullptr) {
            png_destroy_write_struct(&png, &info);
            *error = "libpng is out of memory";
            return false;
        }
        // libpng reports an error in the calls below by jumping back here, where setjmp then
        // returns nonzero. It must therefore be set before the first of them.
        if (setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            *error = "libpng failed to write \"" + file + "\"";
            return false;
        }
        png_init_io(png, out.get());
        png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height_; ++y) {
            png_write_row(png, &rgb_[static_cast<std::size_t>(y) * width_ * 3]);
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        return true;
    }

private:
    int width_;
    int height_;
    std::vector<unsigned char> rgb_;
};

int Measure(FontMeasurer& font, const std::string& text)
{
    int width = 0;
    font.MeasureText(text.data(), static_cast<int>(text.size()), &width);
    return width;
}

} // namespace

bool RenderNames(FontMeasurer& font, int width, const std::vector<FittedName>& names,
                 const std::string& file, std::string* error)
{
    // A mark past the widest canvas is not drawn.
    const int mark = std::clamp(width, 0, kMaxCanvasWidth);
    int widest = mark;
    for (const FittedName& name : names) {
        widest = std::max({widest, Measure(font, name.original), Measure(font, name.fitted)});
    }
    // Margins on both sides plus one column for the mark: with a mark at 150 and no wider text, 20
    // + 150 + 1 = 171 columns.
    const int canvasWidth = static_cast<int>(
        std::min<long long>(2LL * kMargin + widest + 1, kMaxCanvasWidth));
    const int lineHeight = font.Ascent() + font.Descent() + kLineGap;
    const int blockHeight = 2 * lineHeight + kBlockGap;
    const long long height = kMargin + static_cast<long long>(blockHeight) * names.size() + kMargin;
    // Checked in long long before the cast: a canvas is at least 21 columns wide, so a height that
    // passes fits in an int.
    if (height * canvasWidth > kMaxPixels) {
        *error = "a picture of " + std::to_string(names.size()) +
                 (names.size() == 1 ? " name " : " names ") + std::to_string(canvasWidth) +
                 " pixels wide is too large; render fewer names or a smaller --font-size";
        return false;
    }
    const int canvasHeight = static_cast<int>(height);

    Picture picture(canvasWidth, canvasHeight);
    int top = kMargin;
    for (const FittedName& name : names) {
        const int fittedTop = top + lineHeight;
        // Compares with the real width, not with `mark`, which is cut at the widest canvas.
        const bool fits = Measure(font, name.fitted) <= width;
        picture.Fill(kMargin, fittedTop, kMargin + mark, fittedTop + lineHeight,
                     fits ? kFitsBand : kOverBand);
        // Half of the line gap goes above the ascent, the other half stays below the descent.
        picture.Text(font, name.original, kMargin, top + kLineGap / 2 + font.Ascent(), top,
                     top + lineHeight, kOriginalInk);
        picture.Text(font, name.fitted, kMargin, fittedTop + kLineGap / 2 + font.Ascent(),
                     fittedTop, fittedTop + lineHeight, kFittedInk);
        top += blockHeight;
    }
    // Drawn last so that neither band nor text hides it. It is one pixel wide and starts in the
    // column just after the band.
    picture.Fill(kMargin + mark, kMargin / 2, kMargin + mark + 1, canvasHeight - kMargin / 2, kMark);
    return picture.Write(file, error);
}

} // namespace numlet::tool
