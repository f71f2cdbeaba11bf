// A table column of values in each representation, formatted with
// fNumletIntoBuffer and right-aligned on the lengths it returns.
#include <Numlet.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// A column's heading, with the arguments that fNumletIntoBuffer gets for its cells.
struct Column {
    const char* title;
    eRepresentation representation;
    int precision;
    int digits;
    unsigned long flags;
};

// All cells are formatted before anything is printed, because a column's width depends on its
// longest text. Cells are added in the order of columns, so row[i] belongs to columns[i].
int main()
{
    const double values[] = {1234.5678, -0.05, 0.125, 42.0, 1e12};
    const Column columns[] = {
        {"decimal places", eRepDecimalPlaces, 2, 10, 0},
        {"fixed, trimmed", eRepFixedPoint, 3, 0, FMT_TRIM_ZEROS},
        {"significant", eRepSignificantDigits, 0, 0, 0},
        {"scientific", eRepScientific, 2, 10, FMT_ALWAYS_EXPONENT},
        {"engineering", eRepScientific, 3, 10,
         FMT_ALWAYS_EXPONENT | FMT_SIGNIFICANT | FMT_ENGINEERING},
    };
    const std::size_t columnCount = sizeof columns / sizeof columns[0];

    // One text per cell; the buffer must hold at least NUMLET_MIN_BUFFER_SIZE.
    std::vector<std::vector<std::string> > rows;
    for (double value : values) {
        std::vector<std::string> row;
        for (const Column& c : columns) {
            //! [format]
            char text[NUMLET_MIN_BUFFER_SIZE];
            const unsigned length = fNumletIntoBuffer(value, c.representation, c.precision,
                                                      c.digits, c.flags, text, sizeof text);
            // The error value must be caught before length is used, or the string would be built
            // with it as its byte count.
            if (length == NUMLET_BUFFER_ERROR) return 1; // no buffer, or a small one
            row.push_back(std::string(text, length));
            //! [format]
        }
        rows.push_back(row);
    }

    // A width is the longest of the heading and its cells, in bytes. "significant" has 11, so its
    // column is at least 11 wide, and at that width a 5-byte text gets 6 spaces in front.
    std::vector<std::size_t> widths(columnCount);
    for (std::size_t i = 0; i < columnCount; ++i) {
        widths[i] = std::string(columns[i].title).size();
        for (const std::vector<std::string>& row : rows) widths[i] = std::max(widths[i], row[i].size());
    }
    // Two spaces part the columns; the last one, i = 4 of 5, ends the line instead.
    for (std::size_t i = 0; i < columnCount; ++i)
        std::printf("%*s%s", static_cast<int>(widths[i]), columns[i].title, i + 1 < columnCount ? "  " : "\n");
    for (const std::vector<std::string>& row : rows)
        for (std::size_t i = 0; i < columnCount; ++i)
            std::printf("%*s%s", static_cast<int>(widths[i]), row[i].c_str(), i + 1 < columnCount ? "  " : "\n");
    return 0;
}
