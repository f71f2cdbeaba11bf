// BuildShortenedObjectName on a real memory device context with a real
// font, measured by GDI. Wine substitutes fonts, so the checks compare the
// results with widths measured on the same device context, never with fixed
// pixel numbers.
#include "Numlet.h"
#include "numlet/CodePage.h"
#include "support/ShortenOptionsHost.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// A memory device context with one font selected, released in reverse.
class MemoryDc {
public:
    // A negative height asks GDI for a character height of 13 units; a positive one would mean the
    // cell height.
    MemoryDc(const char* face, DWORD pitch)
        : dc_(CreateCompatibleDC(nullptr)),
          font_(CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            pitch | FF_DONTCARE, face)),
          previous_(dc_ != nullptr && font_ != nullptr ? SelectObject(dc_, font_) : nullptr)
    {
    }
    ~MemoryDc()
    {
        // GDI does not delete a font that is still selected into a device context, so the old
        // object goes back first. The null checks let a partly built object be released too.
        if (previous_ != nullptr) SelectObject(dc_, previous_);
        if (font_ != nullptr) DeleteObject(font_);
        if (dc_ != nullptr) DeleteDC(dc_);
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    // previous_ is non-null only when the context, the font and the selection all succeeded, so
    // one test covers the three.
    bool Ready() const { return previous_ != nullptr; }
    HDC Get() const { return dc_; }
    int Width(const std::string& text) const
    {
        SIZE extent{};
        // EXPECT rather than ASSERT, because ASSERT returns without a value and needs a void
        // function.
        EXPECT_TRUE(GetTextExtentPoint32A(dc_, text.data(), static_cast<int>(text.size()), &extent));
        return extent.cx;
    }
    int Average() const
    {
        TEXTMETRICA metrics{};
        EXPECT_TRUE(GetTextMetricsA(dc_, &metrics));
        return metrics.tmAveCharWidth;
    }
    // The font mapper may pick another face than the requested one; this is the face in use, for
    // the failure and skip messages.
    std::string Face() const
    {
        char face[LF_FACESIZE] = "";
        GetTextFaceA(dc_, sizeof face, face);
        return face;
    }

private:
    // The order of these three matters: members are initialised as declared, and the initialiser
    // of previous_ reads the other two.
    HDC dc_;
    HFONT font_;
    HGDIOBJ previous_;
};

enum Setting { kDefault, kAtStart, kSegments, kSegmentsAtStart, kHide, kNoParts };

ShortenOptionsHost MakeOptions(Setting setting)
{
    ShortenOptionsHost o;
    switch (setting) {
    case kDefault: break;
    case kAtStart: o.ellipsisAtStart = 1; break;
    case kSegments: o.bySegments = true; break;
    case kSegmentsAtStart: o.bySegments = true; o.ellipsisAtStart = 1; break;
    case kHide: o.hideMiddle = true; break;
    case kNoParts: o.hasPrefix = o.hasSuffix = false; break;
    }
    return o;
}

std::string Shorten(Setting setting, const std::string& name, HDC hdc, int width,
                    bool* shortened)
{
    ShortenOptionsHost options = MakeOptions(setting);
    // The '#' fill holds no zero byte, so the terminator that ends the returned string has to come
    // from the library. The size passed is one less than the buffer, as it counts text only: for
    // the 22 characters of kSystem the buffer has 30 bytes and the call is told 29.
    std::vector<char> out(name.size() + 8, '#');
    BuildShortenedObjectName(&options, name.c_str(), hdc, width, out.data(),
                             static_cast<unsigned>(out.size() - 1), shortened);
    return out.data();
}

// The name is taken by value because the call overwrites it. Returning c_str() cuts the result at
// the new terminator; the string itself keeps its old length, with leftover characters behind the
// terminator.
std::string ShortenInPlace(Setting setting, std::string name, HDC hdc, int width,
                           bool* shortened)
{
    ShortenOptionsHost options = MakeOptions(setting);
    BuildShortenedObjectName(&options, &name[0], hdc, width, shortened);
    return name.c_str();
}

const char* const kSystem = "System.Unit.Group.Item";
const char* const kNet = "Net.Alpha.Beta.Gamma.Msg";

// In a fixed-pitch font of c pixels a character each, a width of n
// characters is n * c pixels and the average width is c: every estimate
// and cut is then the one of a 10-pixel fixed-pitch measurer.
struct FixedPitchCase {
    const char* name;
    int widthInChars;
    Setting setting;
    // Equal to the name where the name fits; the test derives the expected flag from that.
    const char* expected;
};

// kSystem has 22 characters, so 25 and 22 keep it. At 18 the cut by characters gives
// "System.Uni...Item", 17 characters, with the separator before "Item" dropped. By segments the
// incomplete "Uni" goes as well, which leaves the 13 characters of "System...Item". With the
// ellipsis at the start the end of the middle survives instead, as in "oup". The last row has
// neither prefix nor suffix and fills its 6 characters exactly.
const FixedPitchCase kFixedPitchCases[] = {
    {kSystem, 25, kDefault, kSystem},
    {kSystem, 22, kDefault, kSystem},
    {kSystem, 18, kDefault, "System.Uni...Item"},
    {kSystem, 15, kDefault, "System...Item"},
    {kSystem, 18, kAtStart, "System...oup.Item"},
    {kSystem, 18, kSegments, "System...Item"},
    {kNet, 20, kDefault, "Net.Alpha.Bet...Msg"},
    {kNet, 20, kAtStart, "Net...eta.Gamma.Msg"},
    {kNet, 20, kSegments, "Net.Alpha...Msg"},
    {kNet, 20, kSegmentsAtStart, "Net...Gamma.Msg"},
    {kNet, 20, kHide, "Net...Msg"},
    {"ABCDEFGHIJ", 6, kNoParts, "ABC..."},
};

TEST(GdiShortening, FixedPitchFontCutsAsTheFixedPitchMeasurer)
{
    MemoryDc dc("Liberation Mono", FIXED_PITCH);
    ASSERT_TRUE(dc.Ready());
    const int c = dc.Width("i");
    // The table holds only if narrow and wide letters and the average width agree. A substituted
    // proportional face would fail every cut for no fault of the library, so the test is skipped.
    if (c <= 0 || dc.Width("W") != c || dc.Average() != c) {
        GTEST_SKIP() << "no fixed-pitch font here (face " << dc.Face() << ")";
    }
    for (const FixedPitchCase& row : kFixedPitchCases) {
        SCOPED_TRACE(std::string(row.name) + " in " + std::to_string(row.widthInChars) +
                     " characters, setting " + std::to_string(row.setting));
        const bool expectShortened = std::string(row.expected) != row.name;
        // Preset to the opposite of the expected value, so that a call which leaves the flag alone
        // is noticed.
        bool shortened = !expectShortened;
        EXPECT_EQ(Shorten(row.setting, row.name, dc.Get(), row.widthInChars * c, &shortened),
                  row.expected);
        EXPECT_EQ(shortened, expectShortened);
        shortened = !expectShortened;
        EXPECT_EQ(ShortenInPlace(row.setting, row.name, dc.Get(), row.widthInChars * c, &shortened),
                  row.expected);
        EXPECT_EQ(shortened, expectShortened);
    }
}

// Proportional font: a name exactly as wide as allowed is kept, one pixel
// less shortens it, and every cut fits wherever the fully hidden middle
// fits, keeping prefix and suffix.
class GdiProportional : public testing::TestWithParam<Setting> {};

TEST_P(GdiProportional, ResultsFitTheMeasuredWidths)
{
    MemoryDc dc("Arial", VARIABLE_PITCH);
    ASSERT_TRUE(dc.Ready());
    for (const std::string name : {kSystem, kNet}) {
        const int nameWidth = dc.Width(name);
        ASSERT_GT(nameWidth, 0) << dc.Face();
        // The cuts count on widths adding up, as they do without kerning.
        const std::size_t split = name.find('.');
        ASSERT_EQ(dc.Width(name.substr(0, split)) + dc.Width(name.substr(split)), nameWidth);

        bool shortened = true;
        // kHide removes the middle even at the full width, so the name is not expected back
        // unchanged there.
        if (GetParam() != kHide) {
            EXPECT_EQ(Shorten(GetParam(), name, dc.Get(), nameWidth, &shortened), name);
            EXPECT_FALSE(shortened);
        }
        bool hidden = false;
        // Hiding the whole middle gives the shortest form, such as "System...Item"; its width is
        // the limit below which no cut can fit.
        const std::string smallest = Shorten(kHide, name, dc.Get(), nameWidth, &hidden);
        ASSERT_TRUE(hidden);
        const int smallestWidth = dc.Width(smallest);
        // Both parts are taken without their separators, since a cut may drop those: "System" and
        // "Item" are in every result, the dots beside them need not be.
        const std::string prefix = name.substr(0, name.find('.'));
        const std::string suffix = name.substr(name.rfind('.') + 1);

        // The range runs two pixels past the smallest form. If that form is 70 pixels wide, the
        // last widths tried are 69 and 68, where it is still returned although it is too wide.
        for (int width = nameWidth - 1; width >= smallestWidth - 2; --width) {
            SCOPED_TRACE(name + " at " + std::to_string(width) + " px, " + dc.Face());
            shortened = false;
            const std::string result = Shorten(GetParam(), name, dc.Get(), width, &shortened);
            EXPECT_TRUE(shortened);
            EXPECT_EQ(result.compare(0, prefix.size(), prefix), 0) << result;
            // Stops the test before the subtraction below could wrap around and make compare
            // throw.
            ASSERT_GE(result.size(), suffix.size()) << result;
            EXPECT_EQ(result.compare(result.size() - suffix.size(), suffix.size(), suffix), 0)
                << result;
            EXPECT_NE(result.find("..."), std::string::npos) << result;
            if (width >= smallestWidth) {
                EXPECT_LE(dc.Width(result), width) << result;
            } else {
                EXPECT_EQ(result, smallest);
            }
            shortened = false;
            // The in-place overload must agree with the buffer overload at each width, flag
            // included.
            EXPECT_EQ(ShortenInPlace(GetParam(), name, dc.Get(), width, &shortened), result);
            EXPECT_TRUE(shortened);
        }
    }
}

// kNoParts is left out because the test demands a prefix and a suffix in each result.
INSTANTIATE_TEST_SUITE_P(Settings, GdiProportional,
                         testing::Values(kDefault, kAtStart, kSegments, kSegmentsAtStart, kHide));

// UTF-8 names on GDI: widths come from the wide-character calls, so every
// cut fits the width measured that way and ends on a whole character.
std::wstring WideFromUtf8(const std::string& text, bool* wellFormed)
{
    // The first call only counts the UTF-16 units and returns 0 for ill-formed input. It also
    // returns 0 for a length of 0, so an empty text is counted as well formed separately.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                          static_cast<int>(text.size()), nullptr, 0);
    *wellFormed = text.empty() || units > 0;
    std::wstring wide(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                            units);
    }
    return wide;
}

TEST(GdiShortening, Utf8NamesAreMeasuredAsTheirCharacters)
{
    // The selected page outlives the test, so a destructor puts it back, also when an ASSERT
    // returns early.
    struct Restore {
        ~Restore() { SetMultibyteCodePage(NUMLET_CODE_PAGE_SINGLE_BYTE); }
    } restore;
    ASSERT_EQ(SetMultibyteCodePage(NUMLET_CODE_PAGE_UTF8), 0);
    MemoryDc dc("Arial", VARIABLE_PITCH);
    ASSERT_TRUE(dc.Ready());
    auto width = [&](const std::string& text) {
        bool wellFormed = false;
        const std::wstring wide = WideFromUtf8(text, &wellFormed);
        // A cut through the middle of a character would leave ill-formed bytes, so this check is
        // what proves that results end on whole characters.
        EXPECT_TRUE(wellFormed) << text;
        SIZE extent{};
        EXPECT_TRUE(GetTextExtentPoint32W(dc.Get(), wide.data(), static_cast<int>(wide.size()),
                                          &extent));
        return static_cast<int>(extent.cx);
    };
    // One-, two- and three-byte characters are mixed. The literal is split before "e" and "Ende"
    // because a hex escape would otherwise take in the following letter as another digit.
    const std::string name =
        "Gr\xC3\xB6\xC3\x9F" "e.\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1\xD0\x94\xD0\xB0"
        "\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5.\xE2\x80\xA6" "Ende";
    const int nameWidth = width(name);
    ASSERT_GT(nameWidth, 0) << dc.Face();
    for (Setting setting : {kDefault, kAtStart, kSegments, kSegmentsAtStart}) {
        bool shortened = true;
        EXPECT_EQ(Shorten(setting, name, dc.Get(), nameWidth, &shortened), name);
        EXPECT_FALSE(shortened) << "the name is as wide as GDI's W call measures it";
        bool hidden = false;
        const int smallest = width(Shorten(kHide, name, dc.Get(), nameWidth, &hidden));
        // The loop stops at the width of the fully hidden form, as nothing narrower can be
        // expected to fit.
        for (int w = nameWidth - 1; w >= smallest; --w) {
            const std::string result = Shorten(setting, name, dc.Get(), w, &shortened);
            SCOPED_TRACE(std::to_string(w) + " px: " + result);
            EXPECT_TRUE(shortened);
            EXPECT_LE(width(result), w);
        }
    }
}

// Without a device context every measurement fails and counts as 0 pixels:
// the name is kept, unless the middle is always hidden.
TEST(GdiShortening, NullDeviceContextKeepsTheName)
{
    bool shortened = true;
    // A width of -5 is below even the 0 pixels a failed measurement counts as, and the name still
    // comes back whole.
    EXPECT_EQ(Shorten(kDefault, kSystem, nullptr, -5, &shortened), kSystem);
    EXPECT_FALSE(shortened);
    EXPECT_EQ(Shorten(kHide, kSystem, nullptr, 100, &shortened), "System...Item");
    EXPECT_TRUE(shortened);
}

} // namespace
