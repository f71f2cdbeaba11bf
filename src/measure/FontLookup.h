// Finds a font file by family and style with fontconfig.
#ifndef NUMLET_MEASURE_FONTLOOKUP_H
#define NUMLET_MEASURE_FONTLOOKUP_H

#include <string>

namespace numlet::measure {

struct FoundFont {
    std::string file;
    int faceIndex = 0;
};

// The face fontconfig matches for `family` (empty: "sans-serif") and
// `style` (empty: any). A named family must be among the matched face's
// family names and a named style among its styles, so that a missing font
// is an error rather than a silent substitute; generic families
// ("sans-serif", "serif", "monospace", ...) accept whatever face they
// resolve to. False with the reason in *error.
bool FindFont(const std::string& family, const std::string& style, FoundFont* found,
              std::string* error);

} // namespace numlet::measure

#endif
