// The C functions of the font measurer (numlet/numlet_c.h), in
// libnumlet_measure with the class they wrap.
#include "numlet/numlet_c.h"

#include "numlet/FontMeasurer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

// Wraps the C++ font measurer for C callers: create turns the C options into the class's own and
// hands back an owning handle, or null with a reason in the caller's buffer. The handle then
// travels as the untyped context of a numlet_measurer, whose two callbacks cast it back and
// forward to the font. Destroy comes last, after the final call through such a measurer.
struct numlet_font_measurer {
    std::unique_ptr<FontMeasurer> font;
};

namespace {

void WriteError(char* error, size_t errorSize, const char* text)
{
    if (error == nullptr || errorSize == 0) return;
    // One byte is kept for the terminator: with errorSize 5, "no options" becomes "no o".
    const std::size_t length = std::min(std::strlen(text), errorSize - 1);
    std::memcpy(error, text, length);
    error[length] = '\0';
}

int MeasureText(void* context, const char* text, int byteCount, int* width)
{
    if (context == nullptr) return 0;
    return static_cast<numlet_font_measurer*>(context)->font->MeasureText(text, byteCount, width);
}

int AverageWidth(void* context, int* width)
{
    if (context == nullptr) return 0;
    return static_cast<numlet_font_measurer*>(context)->font->GetAverageCharWidth(width);
}

} // namespace

extern "C" {

numlet_font_measurer* numlet_font_measurer_create(const numlet_font_options* options,
                                                  char* error, size_t error_size)
{
    if (options == nullptr) {
        WriteError(error, error_size, "no options");
        return nullptr;
    }
    // No exception may cross into C callers, so both handlers write a message and fall through to
    // the null return.
    try {
        FontMeasurer::Options o;
        // A null string leaves the default of Options in place.
        if (options->family != nullptr) o.family = options->family;
        if (options->style != nullptr) o.style = options->style;
        if (options->file != nullptr) o.file = options->file;
        o.faceIndex = options->face_index;
        o.pixelSize = options->pixel_size == 0 ? 16 : options->pixel_size;
        // 0: the page selected now, as the C++ options' -1.
        o.codePage = options->code_page == 0 ? -1 : options->code_page;
        o.kerning = options->kerning != 0;
        std::string reason;
        std::unique_ptr<FontMeasurer> font = FontMeasurer::Create(o, &reason);
        if (!font) {
            WriteError(error, error_size, reason.c_str());
            return nullptr;
        }
        return new numlet_font_measurer{std::move(font)};
    } catch (const std::bad_alloc&) {
        WriteError(error, error_size, "out of memory");
    } catch (...) {
        WriteError(error, error_size, "the font measurer could not be made");
    }
    return nullptr;
}

void numlet_font_measurer_destroy(numlet_font_measurer* font)
{
    // Null is accepted, since deleting it does nothing.
    delete font;
}

numlet_measurer numlet_font_measurer_get(numlet_font_measurer* font)
{
    numlet_measurer measurer;
    measurer.measure_text = MeasureText;
    measurer.average_char_width = AverageWidth;
    // Borrowed, not owned; with a null font both callbacks return 0.
    measurer.context = font;
    return measurer;
}

} // extern "C"
