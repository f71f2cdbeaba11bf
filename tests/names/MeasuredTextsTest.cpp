// What the shortening asks a measurer: a host measurer is asked for the
// texts in the order the cuts try them, a text that repeats the one just
// measured not again; the library's own additive measurers give the same
// results from the advances of one pass.
#include "support/CodePageScope.h"
#include "support/ShortenOptionsHost.h"

#include "Numlet.h"
#include "numlet/FixedPitchMeasurer.h"
#include "numlet/detail/CharacterAdvances.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A host measurer: fixed pitch, 10 px, recording each text it measures.
struct RecordingMeasurer final : ITextMeasurer {
    FixedPitchMeasurer fixed{10};
    std::vector<std::string> texts;
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        texts.emplace_back(text, static_cast<std::size_t>(byteCount));
        return fixed.MeasureText(text, byteCount, width);
    }
    bool GetAverageCharWidth(int* width) override { return fixed.GetAverageCharWidth(width); }
};

enum Setting { kEnd, kStart, kSegments, kSegmentsAtStart, kHide };

struct TextsCase {
    const char* name;
    int codePage;
    int width;
    Setting setting;
    const char* expected;
    std::vector<std::string> texts; // in order
};

std::ostream& operator<<(std::ostream& os, const TextsCase& c)
{
    return os << Escaped(c.name) << " page " << c.codePage << " width " << c.width << " setting "
              << c.setting;
}

ShortenOptionsHost MakeOptions(Setting setting)
{
    ShortenOptionsHost o;
    o.ellipsisAtStart = setting == kStart || setting == kSegmentsAtStart ? 1 : 0;
    o.bySegments = setting == kSegments || setting == kSegmentsAtStart;
    o.hideMiddle = setting == kHide;
    return o;
}

#define E3 U8_ELLIPSIS U8_ELLIPSIS U8_ELLIPSIS
#define DB "\x82\xA0"

const TextsCase kTextsCases[] = {
    // Nothing repeats: every text is asked once, as the cuts try them.
    {"System.Unit.Group.Item", 0, 180, kEnd, "System.Uni...Item",
     {"System.Unit.Group.Item", "...", "t.Group"}},
    {"System.Unit.Group.Item", 0, 180, kStart, "System...oup.Item",
     {"System.Unit.Group.Item", "...", "Unit.Gr"}},
    // The tails after 11 down to 5 characters of a middle of five are all
    // empty: the empty text is asked once.
    {"Pre." E3 U8_ELLIPSIS U8_ELLIPSIS ".Suf", 65001, 120, kEnd, "Pre." U8_ELLIPSIS "...Suf",
     {"Pre." E3 U8_ELLIPSIS U8_ELLIPSIS ".Suf", "...", "", U8_ELLIPSIS, U8_ELLIPSIS U8_ELLIPSIS, E3,
      E3 U8_ELLIPSIS}},
    {"Pre." DB DB DB DB DB ".Suf", 932, 120, kEnd, "Pre." DB "...Suf",
     {"Pre." DB DB DB DB DB ".Suf", "...", "", DB, DB DB, DB DB DB, DB DB DB DB}},
    // Heads at the start grow by a byte, a cut sequence's bytes one
    // character each (20, 30, 20, 30, 40 px): none repeats.
    {"Pre." E3 ".Suf", 65001, 100, kStart, "Pre...Suf",
     {"Pre." E3 ".Suf", "...", U8_ELLIPSIS "\xE2", U8_ELLIPSIS "\xE2\x80",
      U8_ELLIPSIS U8_ELLIPSIS, U8_ELLIPSIS U8_ELLIPSIS "\xE2", U8_ELLIPSIS U8_ELLIPSIS "\xE2\x80"}},
    // The same segment twice in a row is measured once.
    {"A.b.b.b.Z", 0, 60, kSegments, "A...Z", {"A.b.b.b.Z", "...", ".b", "b"}},
    {"A.b.b.b.Z", 0, 60, kSegmentsAtStart, "A...Z", {"A.b.b.b.Z", "...", "b.", "b"}},
    // A name that is the ellipsis: the ellipsis is not measured again.
    {"...", 0, 1000, kHide, "...", {"..."}},
};

class MeasuredTexts : public testing::TestWithParam<TextsCase> {};

TEST_P(MeasuredTexts, InTheOrderTriedWithoutImmediateRepeats)
{
    const TextsCase& c = GetParam();
    CodePageScope page(c.codePage);
    ShortenOptionsHost options = MakeOptions(c.setting);
    RecordingMeasurer measurer;
    char out[256];
    BuildShortenedObjectName(&options, c.name, &measurer, c.width, out, 255, nullptr);
    EXPECT_EQ(Escaped(out), Escaped(c.expected));
    std::vector<std::string> expected, actual;
    for (const std::string& t : c.texts) expected.push_back(Escaped(t.c_str()));
    for (const std::string& t : measurer.texts) actual.push_back(Escaped(t.c_str()));
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeasuredTexts, testing::ValuesIn(kTextsCases));

// An additive measurer of the library's kind: each character's advance
// depends on its bytes (a double-byte character or a UTF-8 sequence, read
// as the selected page reads them, counts as one). Counts the texts it
// measures and the passes of advances it gives.
// With `ownCharacters` it reports them as the selected page's (the texts
// hold no ill-formed UTF-8, which its reading takes otherwise); `least` is
// the least advance, below zero for measurers whose tails do not widen as
// they grow.
struct AdditiveMeasurer final : numlet::detail::CharacterAdvances {
    int measurements = 0;
    int passes = 0;
    bool ownCharacters = false;
    int least = 2;
    int Advance(const char* text, int length) const
    {
        int sum = 0;
        for (int i = 0; i < length; ++i) sum += static_cast<unsigned char>(text[i]) % 9;
        return least + sum % 11;
    }
    static int Length(const char* text, int available)
    {
        const unsigned char b = static_cast<unsigned char>(text[0]);
        int page = GetMultibyteCodePage();
        if (page == NUMLET_CODE_PAGE_UTF8) {
            int length = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 1;
            for (int i = 1; i < length; ++i) {
                if (i >= available || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
            }
            return length;
        }
        return page != 0 && b >= 0x81 && b <= 0xFE && available >= 2 ? 2 : 1;
    }
    int MeasureAdvances(const char* text, int byteCount, numlet::detail::CharacterAdvance* advances,
                        long long* sum, int* codePage) override
    {
        // Its own reading of UTF-8 and of the lead bytes.
        *codePage = ownCharacters ? GetMultibyteCodePage() : -1;
        ++passes;
        int count = 0;
        *sum = 0;
        for (int i = 0; i < byteCount; ++count) {
            const int length = Length(text + i, byteCount - i);
            advances[count] = {i, Advance(text + i, length)};
            *sum += advances[count].advance;
            i += length;
        }
        return count;
    }
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        ++measurements;
        *width = 0;
        for (int i = 0; i < byteCount;) {
            const int length = Length(text + i, byteCount - i);
            *width += Advance(text + i, length);
            i += length;
        }
        return true;
    }
    bool GetAverageCharWidth(int* width) override
    {
        *width = 7;
        return true;
    }
};

// The same measurer seen as a host's: every cut measured.
struct PlainMeasurer final : ITextMeasurer {
    AdditiveMeasurer* inner;
    explicit PlainMeasurer(AdditiveMeasurer* m) : inner(m) {}
    bool MeasureText(const char* text, int byteCount, int* width) override
    {
        return inner->MeasureText(text, byteCount, width);
    }
    bool GetAverageCharWidth(int* width) override { return inner->GetAverageCharWidth(width); }
};

struct AdditiveCase {
    int codePage;
    const char* name;
    bool ownCharacters = false;
    int least = 2;
};

#define GREEK "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"

const AdditiveCase kAdditiveCases[] = {
    {0, "Plant.Motor_Speed_Setpoint.Channel_12.WAVE.AVATAR.Value"},
    {0, "a.b"},
    {932, "Pre." DB "x" DB "\x83\x5C" "A" DB DB ".Mid\x81." DB "Suf"},
    {936, "A.\xB0\xA1\xB0\xA1z\xA4@\xA4@.\xC4\xE3\xBA\xC3.B"},
    {65001, "Gr\xC3\xB6\xC3\x9F" "e.Stra\xC3\x9F" "e." E3 "\xCE\xA9\xCE\xBC." U8_EMOJI "\xE2\x80.x"},
    {65001, "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1.\xCE\x94\xCE\xAD\xCE\xBB\xCF\x84\xCE\xB1.Z"},
    // The page's own characters: long tails grow by runs of characters,
    // which advances below zero keep from joining at once.
    {65001, "P.\xCE\xA9" "ab" E3 "\xCE\xBCxyz" U8_EMOJI "\xCE\xB1.\xCE\xB3q.S", true},
    {65001, "P.\xCE\xA9" "ab" E3 "\xCE\xBCxyz" U8_EMOJI "\xCE\xB1.\xCE\xB3q.S", true, -4},
    {65001, "P." GREEK GREEK ".S", true, -1},
    {65001, "a.bcdefghijklmnopqrstuvwxyz0123456789.z", true, -3},
};

std::ostream& operator<<(std::ostream& os, const AdditiveCase& c)
{
    return os << Escaped(c.name) << " page " << c.codePage;
}

class AdditiveCuts : public testing::TestWithParam<AdditiveCase> {};

// Every width from nothing to the whole name, every way of cutting: the
// texts equal those of measuring every cut, with far fewer measurements.
TEST_P(AdditiveCuts, GiveTheTextsOfMeasuringEveryCut)
{
    CodePageScope page(GetParam().codePage);
    const char* name = GetParam().name;
    AdditiveMeasurer additive;
    additive.ownCharacters = GetParam().ownCharacters;
    additive.least = GetParam().least;
    PlainMeasurer plain(&additive);
    int nameWidth = 0;
    additive.MeasureText(name, static_cast<int>(std::strlen(name)), &nameWidth);
    int plainMeasurements = 0, additiveMeasurements = 0;
    for (Setting setting : {kEnd, kStart, kSegments, kSegmentsAtStart}) {
        ShortenOptionsHost options = MakeOptions(setting);
        for (int width = -1; width <= nameWidth + 1; ++width) {
            char expected[256], actual[256];
            additive.measurements = 0;
            BuildShortenedObjectName(&options, name, &plain, width, expected, 255, nullptr);
            plainMeasurements += additive.measurements;
            additive.measurements = 0;
            BuildShortenedObjectName(&options, name, &additive, width, actual, 255, nullptr);
            additiveMeasurements += additive.measurements;
            ASSERT_EQ(Escaped(actual), Escaped(expected)) << "setting " << setting << " width " << width;
        }
    }
    EXPECT_GT(additive.passes, 0);
    EXPECT_LT(additiveMeasurements, plainMeasurements);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdditiveCuts, testing::ValuesIn(kAdditiveCases));

} // namespace
