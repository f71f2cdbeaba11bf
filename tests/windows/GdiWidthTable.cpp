// Writes the GDI widths of the width table: one line "size index width"
// for each pixel size and string, measured with GetTextExtentPoint32W
// after converting the string from UTF-8. The font file (argument 1) is
// added for this process and selected by its family (argument 2); a
// different face in its place is an error (exit 1).
#include "support/WidthTable.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const std::string& text)
{
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                          static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0) {
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                            static_cast<int>(text.size()), &wide[0], units);
    }
    return wide;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: windows_gdi_width_table FONT-FILE FAMILY\n");
        return 2;
    }
    const std::wstring file = Wide(argv[1]);
    const std::wstring family = Wide(argv[2]);
    if (AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr) == 0) {
        std::fprintf(stderr, "cannot add font file %s\n", argv[1]);
        return 1;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) return 1;
    const std::vector<std::string> table = WidthTable();
    int status = 0;
    for (int size : kWidthTableSizes) {
        HFONT font = CreateFontW(-size, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 VARIABLE_PITCH | FF_DONTCARE, family.c_str());
        HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
        wchar_t face[LF_FACESIZE] = L"";
        GetTextFaceW(dc, LF_FACESIZE, face);
        if (previous == nullptr || family != face) {
            std::fprintf(stderr, "%s at %d px is not the selected face\n", argv[2], size);
            status = 1;
        }
        for (std::size_t i = 0; status == 0 && i < table.size(); ++i) {
            const std::wstring text = Wide(table[i]);
            SIZE extent{};
            if (!GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &extent)) {
                std::fprintf(stderr, "string %u not measured\n", static_cast<unsigned>(i));
                status = 1;
            }
            std::printf("%d %u %ld\n", size, static_cast<unsigned>(i), extent.cx);
        }
        if (previous != nullptr) SelectObject(dc, previous);
        if (font != nullptr) DeleteObject(font);
    }
    DeleteDC(dc);
    RemoveFontResourceExW(file.c_str(), FR_PRIVATE, nullptr);
    return status;
}
