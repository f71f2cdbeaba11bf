/*
 * Asks fontconfig for the closest face to a request, then checks the answer, because a match comes
 * back even when the requested font is absent. FindFont builds a pattern, lets the configuration
 * and defaults fill it in, and takes the best match. HasValue and IsGenericFamily then decide
 * whether that match is what was asked for. *found is written only on success, and *error must not
 * be null.
 */
#include "measure/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace numlet::measure {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// The result points into `s`, so it is good only while that string lives unchanged.
const FcChar8* Text(const std::string& s)
{
    return reinterpret_cast<const FcChar8*>(s.c_str());
}

bool IsGenericFamily(const std::string& family)
{
    static const char* const kGeneric[] = {"sans-serif", "sans", "serif", "monospace",
                                           "mono", "system-ui", "cursive", "fantasy",
                                           "emoji", "math"};
    for (const char* generic : kGeneric) {
        if (FcStrCmpIgnoreCase(Text(family), reinterpret_cast<const FcChar8*>(generic)) == 0)
            return true;
    }
    return false;
}

// Whether any value of the string property equals `wanted`, ignoring case;
// the first value goes to *first.
bool HasValue(FcPattern* pattern, const char* property, const std::string& wanted,
              std::string* first)
{
    bool found = false;
    FcChar8* value = nullptr;
    // The loop has no early exit: a face can carry several names, for example in different
    // languages. With no value at all, *first keeps what it held.
    for (int i = 0; FcPatternGetString(pattern, property, i, &value) == FcResultMatch; ++i) {
        if (i == 0) *first = reinterpret_cast<const char*>(value);
        if (FcStrCmpIgnoreCase(value, Text(wanted)) == 0) found = true;
    }
    return found;
}

} // namespace

bool FindFont(const std::string& family, const std::string& style, FoundFont* found,
              std::string* error)
{
    // A configuration of our own for each lookup, rather than fontconfig's
    // process-wide one, which it never frees.
    Config config(FcInitLoadConfigAndFonts());
    if (!config) {
        *error = "fontconfig could not load its configuration";
        return false;
    }
    const std::string wantedFamily = family.empty() ? "sans-serif" : family;
    Pattern pattern(FcPatternCreate());
    if (!pattern) {
        *error = "fontconfig is out of memory";
        return false;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, Text(wantedFamily));
    if (!style.empty()) FcPatternAddString(pattern.get(), FC_STYLE, Text(style));
    // Both substitutions must come before FcFontMatch and after the request is added, since the
    // configuration's rules act on the family and style already in the pattern.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
    // Points into `match`, which keeps ownership; the path is copied into found->file before
    // `match` is destroyed.
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        *error = "fontconfig finds no font at all for \"" + wantedFamily + "\"";
        return false;
    }
    std::string matchedFamily;
    std::string matchedStyle;
    // HasValue runs first even for a generic family, so that matchedFamily is filled for the style
    // error below.
    const bool familyOk = HasValue(match.get(), FC_FAMILY, wantedFamily, &matchedFamily) ||
                          IsGenericFamily(wantedFamily);
    // Whole names are compared: "Bold" does not accept a face whose only style is "Bold Italic".
    const bool styleOk =
        HasValue(match.get(), FC_STYLE, style, &matchedStyle) || style.empty();
    if (!familyOk) {
        *error = "font family \"" + wantedFamily + "\" is not installed (fontconfig would use \"" +
                 matchedFamily + "\")";
        return false;
    }
    if (!styleOk) {
        *error = "font \"" + wantedFamily + "\" has no style \"" + style +
                 "\" (fontconfig would use \"" + matchedFamily + "\" \"" + matchedStyle + "\")";
        return false;
    }
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    found->file = reinterpret_cast<const char*>(file);
    found->faceIndex = index;
    return true;
}

} // namespace numlet::measure
