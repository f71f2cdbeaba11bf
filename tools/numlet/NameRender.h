// A picture of names before and after fitting, drawn in the measuring font.
#ifndef NUMLET_TOOLS_NAMERENDER_H
#define NUMLET_TOOLS_NAMERENDER_H

#include "numlet/FontMeasurer.h"

#include <string>
#include <vector>

namespace numlet::tool {

struct FittedName {
    std::string original;
    std::string fitted;
};

// Writes a PNG file: for each name a line with the original and one with
// the fitted text, both drawn with `font` at the positions it measures, and
// a red mark at `width` pixels from the start of the text. The band up to
// the mark is green behind a fitted text that ends inside it, red behind
// one that does not. False with the reason in *error.
bool RenderNames(FontMeasurer& font, int width, const std::vector<FittedName>& names,
                 const std::string& file, std::string* error);

} // namespace numlet::tool

#endif
