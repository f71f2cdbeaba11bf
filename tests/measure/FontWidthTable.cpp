// Writes the font measurer's widths of the width table in the format of
// the Windows stage's GDI program: one line "size index width" for each
// pixel size and string, the font file given (argument 1) read as UTF-8.
#include "numlet/CodePage.h"
#include "numlet/FontMeasurer.h"
#include "support/WidthTable.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: measure_width_table FONT-FILE\n");
        return 2;
    }
    const std::vector<std::string> table = WidthTable();
    for (int size : kWidthTableSizes) {
        FontMeasurer::Options options;
        options.file = argv[1];
        options.pixelSize = size;
        options.codePage = NUMLET_CODE_PAGE_UTF8;
        std::string error;
        const std::unique_ptr<FontMeasurer> font = FontMeasurer::Create(options, &error);
        if (!font) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        for (std::size_t i = 0; i < table.size(); ++i) {
            int width = 0;
            if (!font->MeasureText(table[i].data(), static_cast<int>(table[i].size()), &width)) {
                return 1;
            }
            std::printf("%d %u %d\n", size, static_cast<unsigned>(i), width);
        }
    }
    return 0;
}
