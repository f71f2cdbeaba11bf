// SplitObjectName through the export: the split table, the getter order,
// long names, double-byte characters under code page 932 and bad input.
#include "Numlet.h"

#include "support/CodePageScope.h"
#include "support/ShortenOptionsHost.h"

#include "support/PlatformSkips.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Builds the long texts of the table: Repeat("x.", 1100) has 2200 bytes and 1100 separators. A
// count of zero or less gives an empty string.
std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

struct Parts {
    std::string prefix, middle, suffix;
};

// Splits `name` with buffers of its length plus one byte.
Parts Split(ShortenOptionsHost& options, const std::string& name)
{
    // Length plus one is the tightest size that holds a part equal to the whole name and its
    // terminator. The '#' fill contains no terminator, so this helper depends on SplitObjectName
    // ending all three parts with a zero byte; calls that leave the buffers alone cannot go
    // through it.
    std::vector<char> prefix(name.size() + 1, '#');
    std::vector<char> middle(name.size() + 1, '#');
    std::vector<char> suffix(name.size() + 1, '#');
    SplitObjectName(&options, name.c_str(), prefix.data(), middle.data(), suffix.data());
    // Each string stops at the first zero byte, so whatever lies behind the terminator is lost
    // here. The 1031 byte test needs those bytes and keeps its own buffers.
    return {prefix.data(), middle.data(), suffix.data()};
}

struct SplitRow {
    const char* label;
    int page;
    std::string name;
    int prefixCount, suffixCount;
    bool hasPrefix, hasSuffix;
    // Any non-zero value puts the suffix step first. For "A.B" with both counts 1, zero gives "A."
    // and "B": the prefix step takes the separator, and the suffix step, finding none, takes the
    // rest. With 1 or -7 the suffix step takes ".B" and leaves "A" to the prefix.
    int ellipsisAtStart;
    // Each is a set of characters, not a text to be found whole: ":." ends the prefix of
    // "Bus:Node.Msg.Sig" at the colon.
    const char* prefixSeparators;
    const char* suffixSeparators;
    // The parts need not join to the full name, as long texts are cut at 1030 bytes and at whole
    // characters. 1029 times 'a' plus a double-byte character makes 1031 bytes, so under page 932
    // the prefix stops at 1029, while page 0 keeps the first byte of the pair and reaches 1030.
    std::string prefix, middle, suffix;
};

// GoogleTest prints a failing row through this operator; the label stays readable where a name
// holds raw bytes or 100,000 characters.
std::ostream& operator<<(std::ostream& os, const SplitRow& row)
{
    return os << row.label;
}

class SplitTable : public testing::TestWithParam<SplitRow> {};

// Long rows can be checked by adding lengths. In ManySeparatorsPrefixFirst the prefix step sees
// 1030 bytes and takes 2; of the 1028 left, the suffix step takes the last dot and the middle
// keeps 1027.
TEST_P(SplitTable, Parts)
{
    const SplitRow& row = GetParam();
    // The page has to be selected before the split, since the same bytes split differently: the
    // suffix of "A.B.\x82" is ".\x82" under page 0 but "." under 932.
    CodePageScope scope(row.page);
    ShortenOptionsHost options;
    options.prefixCount = row.prefixCount;
    options.suffixCount = row.suffixCount;
    options.hasPrefix = row.hasPrefix;
    options.hasSuffix = row.hasSuffix;
    options.ellipsisAtStart = row.ellipsisAtStart;
    options.prefixSeparators = row.prefixSeparators;
    options.suffixSeparators = row.suffixSeparators;
    const Parts parts = Split(options, row.name);
    EXPECT_EQ(parts.prefix, row.prefix);
    EXPECT_EQ(parts.middle, row.middle);
    EXPECT_EQ(parts.suffix, row.suffix);
}

// Columns: page, name, prefix count, suffix count, HasPrefix, HasSuffix,
// GetEllipsisAtStart, prefix separators, suffix separators, then prefix,
// middle and suffix.
const SplitRow kSplitRows[] = {
    {"Typical", 0, "System.Unit.Group.Item", 1, 1, true, true, 0, ".", ".", "System.", "Unit.Group", ".Item"},
    {"CountsTwoLeaveSuffixShort", 0, "A.B.C.D", 2, 2, true, true, 0, ".", ".", "A.B.", "", "C.D"},
    {"PrefixCountAboveSeparators", 0, "A.B", 3, 1, true, true, 0, ".", ".", "A.B", "", ""},
    {"PrefixFirst", 0, "A.B", 1, 1, true, true, 0, ".", ".", "A.", "", "B"},
    {"SuffixFirst", 0, "A.B", 1, 1, true, true, 1, ".", ".", "A", "", ".B"},
    {"SuffixFirstAnyNonZero", 0, "A.B", 1, 1, true, true, -7, ".", ".", "A", "", ".B"},
    {"SuffixFirstCountTooHigh", 0, "A.B.C", 1, 5, true, true, 1, ".", ".", "", "", "A.B.C"},
    {"PrefixCountZero", 0, "A.B.C", 0, 1, true, true, 0, ".", ".", "A.B.C", "", ""},
    {"PrefixCountNegative", 0, "A.B.C", -1, 1, true, true, 0, ".", ".", "A.B.C", "", ""},
    {"SuffixCountNegative", 0, "A.B.C", 1, -1, false, true, 0, ".", ".", "", "", "A.B.C"},
    {"PrefixCountIntMin", 0, "A.B.C", INT_MIN, 1, true, true, 0, ".", ".", "A.B.C", "", ""},
    {"SuffixCountIntMax", 0, "A.B.C", 1, INT_MAX, false, true, 0, ".", ".", "", "", "A.B.C"},
    {"NoPrefixSuffixCountTwo", 0, "A.B.C", 1, 2, false, true, 0, ".", ".", "", "A", ".B.C"},
    {"NoPrefixNoSuffix", 0, "A.B.C", 1, 1, false, false, 0, ".", ".", "", "A.B.C", ""},
    {"SeparatorSets", 0, "Bus:Node.Msg.Sig", 1, 1, true, true, 0, ":.", ".", "Bus:", "Node.Msg", ".Sig"},
    {"NoSeparator", 0, "LongName", 1, 1, true, true, 0, ".", ".", "LongName", "", ""},
    {"EmptySeparatorSets", 0, "A.B", 1, 1, true, true, 0, "", "", "A.B", "", ""},
    {"EmptyName", 0, "", 1, 1, true, true, 0, ".", ".", "", "", ""},
    {"SlashSeparators", 0, "A/B/C", 1, 1, true, true, 0, "/", "/", "A/", "B", "/C"},
    // Code page 932: double-byte separators, trail bytes that equal a
    // separator, and a lead byte with no trail byte.
    {"DoubleByteSeparator", 932, "Bus\x81\x45Node.Sig", 1, 1, true, true, 0, "\x81\x45", ".", "Bus\x81\x45",
     "Node", ".Sig"},
    {"TrailByteIsNoSeparator", 932, "A\\" CP932_BACKSLASH_TRAIL "\\B", 1, 1, true, true, 0, "\\", "\\", "A\\",
     CP932_BACKSLASH_TRAIL, "\\B"},
    {"TrailByteSplitsInSingleBytePage", 0, "A\\" CP932_BACKSLASH_TRAIL "\\B", 1, 1, true, true, 0, "\\", "\\",
     "A\\", "\x95\\", "\\B"},
    {"TrailingLeadByteDropped", 932, "A.B.\x82", 1, 1, true, true, 0, ".", ".", "A.", "B", "."},
    {"TrailingLeadByteOnlyCharacter", 932, "\x82", 1, 1, true, true, 0, ".", ".", "", "", ""},
    {"TrailingLeadByteKeptInSingleBytePage", 0, "A.B.\x82", 1, 1, true, true, 0, ".", ".", "A.", "B", ".\x82"},
    // UTF-8: multibyte separators, continuation bytes that are no
    // separator, and a sequence cut short by the terminator, which is kept.
    {"Utf8Name", 65001, "Gr" U8_AUML "\xC3\x9F" "e.Stra\xC3\x9F" "e.\xC3\x84", 1, 1, true, true, 0, ".", ".",
     "Gr" U8_AUML "\xC3\x9F" "e.", "Stra\xC3\x9F" "e", ".\xC3\x84"},
    {"Utf8Separators", 65001, "Bus" U8_MIDDOT "Node" U8_ELLIPSIS "Sig", 1, 1, true, true, 0, U8_MIDDOT,
     U8_ELLIPSIS, "Bus" U8_MIDDOT, "Node", U8_ELLIPSIS "Sig"},
    {"Utf8ContinuationIsNoSeparator", 65001, "a" U8_MIDDOT "b\xB7" "c", 1, 1, true, true, 0, "\xB7", "\xB7",
     "a" U8_MIDDOT "b\xB7", "", "c"},
    {"Utf8TruncatedSequenceKept", 65001, "A.B.\xE2\x80", 1, 1, true, true, 0, ".", ".", "A.", "B",
     ".\xE2\x80"},
    {"Utf8AcrossPrefixBudget", 65001, std::string(1028, 'a') + U8_EMOJI ".x", 1, 1, true, true, 0, ".", ".",
     std::string(1028, 'a'), "", ""},
    // Work areas of 1030 bytes.
    {"DoubleByteAcrossPrefixBudget", 932, std::string(1029, 'a') + CP932_A ".x", 1, 1, true, true, 0, ".", ".",
     std::string(1029, 'a'), "", ""},
    {"SameBytesInSingleBytePage", 0, std::string(1029, 'a') + CP932_A ".x", 1, 1, true, true, 0, ".", ".",
     std::string(1029, 'a') + "\x82", "", ""},
    {"DoubleByteAcrossSuffixBudget", 932, std::string(1029, 'a') + CP932_A, 1, 1, false, true, 0, ".", ".", "",
     "", std::string(1029, 'a')},
    {"LongNameWithoutSeparator", 0, std::string(1500, 'a'), 1, 1, true, true, 0, ".", ".", std::string(1030, 'a'),
     "", ""},
    {"SeparatorBeyondPrefixArea", 0, std::string(1200, 'a') + "." + std::string(299, 'b'), 1, 1, true, true, 0,
     ".", ".", std::string(1030, 'a'), "", ""},
    {"LongMiddleKeptWithoutPrefixStep", 0, std::string(1500, 'a') + ".x", 1, 1, false, true, 0, ".", ".", "",
     std::string(1500, 'a'), ".x"},
    {"LongNameIntoSuffix", 0, std::string(1500, 'a'), 1, 1, false, true, 0, ".", ".", "", "",
     std::string(1030, 'a')},
    // 1100 separators: the prefix step sees the first 1030 bytes only.
    {"ManySeparatorsPrefixFirst", 0, Repeat("x.", 1100), 1, 1, true, true, 0, ".", ".", "x.",
     Repeat("x.", 513) + "x", "."},
    // Only the first 1030 separators are seen, also from the end.
    {"ManySeparatorsSuffixOnly", 0, Repeat("x.", 1100), 1, 1, false, true, 0, ".", ".", "",
     Repeat("x.", 1029) + "x", "." + Repeat("x.", 70)},
    // Hostile names: one byte past the work area (its "B" is dropped),
    // 100,000 bytes, 2,000 separators, every byte value.
    {"Bytes1031", 0, "A." + std::string(1027, 'x') + ".B", 1, 1, true, true, 0, ".", ".", "A.",
     std::string(1027, 'x'), "."},
    {"Bytes100000", 0, Repeat("seg.", 25000), 1, 1, true, true, 0, ".", ".", "seg.",
     Repeat("seg.", 255) + "seg", ".se"},
    {"Separators2000", 0, std::string(2000, '.'), 1, 1, true, true, 0, ".", ".", ".",
     std::string(1028, '.'), "."},
    {"EveryByte", 0, EveryByte(), 1, 1, true, true, 0, ".", ".", EveryByte().substr(0, 0x2E), "",
     EveryByte().substr(0x2E)},
    {"EveryByteCodePage932", 932, EveryByte(), 1, 1, true, true, 0, ".", ".", EveryByte().substr(0, 0x2E),
     "", EveryByte().substr(0x2E)},
};

// No name generator is given, so the tests are numbered by position and a row added in the middle
// renumbers those after it. The label is what identifies a row.
INSTANTIATE_TEST_SUITE_P(Rows, SplitTable, testing::ValuesIn(kSplitRows));

struct OrderRow {
    int ellipsisAtStart;
    bool hasPrefix, hasSuffix;
    std::vector<std::string> calls;
};

TEST(SplitObjectName, AsksTheGettersInTheOrderOfItsSteps)
{
    // A step asks its Has getter first and, on false, asks for neither count nor separators, so a
    // switched-off step adds a single call to the list.
    const std::string prefixStep[] = {"HasPrefix", "GetPrefixCount", "GetPrefixSeparators"};
    const std::string suffixStep[] = {"HasSuffix", "GetSuffixCount", "GetSuffixSeparators"};
    const OrderRow rows[] = {
        {0, true, true, {"GetEllipsisAtStart", prefixStep[0], prefixStep[1], prefixStep[2], suffixStep[0],
                         suffixStep[1], suffixStep[2]}},
        {1, true, true, {"GetEllipsisAtStart", suffixStep[0], suffixStep[1], suffixStep[2], prefixStep[0],
                         prefixStep[1], prefixStep[2]}},
        {0, false, false, {"GetEllipsisAtStart", "HasPrefix", "HasSuffix"}},
        {5, false, true, {"GetEllipsisAtStart", suffixStep[0], suffixStep[1], suffixStep[2], "HasPrefix"}},
    };
    for (const OrderRow& row : rows) {
        // A new host for each row keeps the calls of earlier rows out of the comparison.
        ShortenOptionsHost options;
        options.ellipsisAtStart = row.ellipsisAtStart;
        options.hasPrefix = row.hasPrefix;
        options.hasSuffix = row.hasSuffix;
        Split(options, "System.Unit.Group.Item");
        EXPECT_EQ(options.calls, row.calls) << "ellipsis at start " << row.ellipsisAtStart;
    }
}

TEST(SplitObjectName, WritesAtMost1031BytesIntoPrefixAndSuffix)
{
    const std::string name(1500, 'a');
    for (bool prefixSide : {true, false}) {
        ShortenOptionsHost options;
        // The name has no separator, so the first active step takes it all: the prefix step when
        // this is true, the suffix step when it is false.
        options.hasPrefix = prefixSide;
        std::vector<char> prefix(name.size() + 1, '#');
        std::vector<char> middle(name.size() + 1, '#');
        std::vector<char> suffix(name.size() + 1, '#');
        SplitObjectName(&options, name.c_str(), prefix.data(), middle.data(), suffix.data());
        const std::vector<char>& part = prefixSide ? prefix : suffix;
        EXPECT_EQ(std::string(part.data()), std::string(1030, 'a'));
        // Byte 1030 is the terminator, so untouched bytes start at 1031. The buffer has 1501
        // bytes, which leaves 1501 - 1031 = 470 fill bytes, the same as 1500 - 1030.
        EXPECT_EQ(std::string(part.begin() + 1031, part.end()), std::string(name.size() - 1030, '#'));
    }
}

TEST(SplitObjectName, NullArguments)
{
    ShortenOptionsHost options;
    // Non-empty marks tell an output that the call emptied from one that it left alone.
    char prefix[8] = "p";
    char middle[8] = "m";
    char suffix[8] = "s";
    SplitObjectName(&options, nullptr, prefix, middle, suffix);
    EXPECT_STREQ(prefix, "");
    EXPECT_STREQ(middle, "");
    EXPECT_STREQ(suffix, "");

    std::strcpy(prefix, "p");
    std::strcpy(middle, "m");
    std::strcpy(suffix, "s");
    // With null options or one null buffer nothing is written, not even to the valid buffers. The
    // four calls share the checks below them.
    SplitObjectName(nullptr, "A.B", prefix, middle, suffix);
    SplitObjectName(&options, "A.B", nullptr, middle, suffix);
    SplitObjectName(&options, "A.B", prefix, nullptr, suffix);
    SplitObjectName(&options, "A.B", prefix, middle, nullptr);
    EXPECT_STREQ(prefix, "p");
    EXPECT_STREQ(middle, "m");
    EXPECT_STREQ(suffix, "s");

    // A null set acts like an empty one: nothing is a separator, so the prefix step takes the
    // whole name, as in the EmptySeparatorSets row.
    options.prefixSeparators = nullptr;
    options.suffixSeparators = nullptr;
    const Parts parts = Split(options, "A.B");
    EXPECT_EQ(parts.prefix, "A.B");
    EXPECT_EQ(parts.middle, "");
}

// Random names over bytes that are lead bytes, trail bytes and separators
// in code page 932: the parts joined give back the name, and no part ends
// in a lead byte whose trail byte went to the next part.
TEST(SplitObjectName, PartsJoinToTheNameAndKeepCharactersWhole)
{
    // std::mt19937 gives the same sequence for a seed on every platform, so a failing name comes
    // up again on the next run.
    const unsigned seed = 20261222;
    std::mt19937 random(seed);
    // '@' and '\\' are 0x40 and 0x5C, which can be the second byte of a pair as well as a
    // separator. 0xA0 and 0xC3 are lead bytes under page 936 but not under 932, so one name reads
    // differently by page.
    const char alphabet[] = {'a', '.', '/', '\\', '@', '\x81', '\x95', '\xE0', '\xA0', '\xC3', '\xE2'};
    for (int page : {0, 932, 936, 65001}) {
        CodePageScope scope(page);
        for (int i = 0; i < 20000; ++i) {
            // At most 23 bytes, far below the 1030 byte limit, so no part is cut for its length
            // and the joined parts can be held against the whole name.
            std::string name(random() % 24, 'a');
            for (char& c : name) c = alphabet[random() % sizeof alphabet];
            ShortenOptionsHost options;
            options.prefixCount = static_cast<int>(random() % 4);
            options.suffixCount = static_cast<int>(random() % 4);
            options.hasPrefix = random() % 4 != 0;
            options.hasSuffix = random() % 4 != 0;
            options.ellipsisAtStart = static_cast<int>(random() % 2);
            options.prefixSeparators = random() % 2 ? "./" : "\\\x81\x40";
            options.suffixSeparators = random() % 2 ? "." : "@/";
            const Parts parts = Split(options, name);

            // The name as the code page reads it: a last lead byte without
            // its trail byte is not part of it (UTF-8 drops nothing).
            std::string expected = page == 65001 ? name : "";
            // For UTF-8 the condition fails at once and expected stays the full name.
            for (std::size_t at = 0; page != 65001 && at < name.size();) {
                const unsigned char byte = static_cast<unsigned char>(name[at]);
                const bool lead = page == 932 ? (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0
                                              : page != 0 && byte >= 0x81 && byte <= 0xFE;
                const std::size_t length = lead ? 2 : 1;
                // Example for "a\x81" under page 932: 'a' is added, then 0x81 at offset 1 needs
                // two bytes where one is left, so expected ends as "a".
                if (at + length > name.size()) break;
                expected += name.substr(at, length);
                at += length;
            }
            ASSERT_EQ(parts.prefix + parts.middle + parts.suffix, expected)
                << "seed " << seed << " page " << page << " name " << Escaped(name.c_str());
            for (const std::string* part : {&parts.prefix, &parts.middle}) {
                // A part cut inside a character would end in its lead byte;
                // splitting the part again on its own shows it.
                ShortenOptionsHost whole;
                // With both steps off the middle is the whole text, less a last lead byte without
                // its trail byte. A part cut inside a pair therefore comes back one byte shorter
                // than it went in.
                whole.hasPrefix = false;
                whole.hasSuffix = false;
                ASSERT_EQ(Split(whole, *part).middle, *part)
                    << "seed " << seed << " page " << page << " name " << Escaped(name.c_str());
            }
        }
    }
}

// Selecting code pages while other threads split names never takes a
// split outside its texts (checked by the sanitizer builds).
TEST(SplitObjectName, CodePageChangesDuringSplits)
{
    // Has to stand before the first thread is made: leaving the test with a joinable std::thread
    // would end the program.
    NUMLET_SKIP_IF_NO_THREADS();
    std::atomic<bool> stop{false};
    std::thread selector([&] {
        const int pages[] = {0, 932, 936, 949, 950, 65001};
        for (int i = 0; !stop.load(); ++i) SetMultibyteCodePage(pages[i % 6]);
    });
    std::vector<std::thread> splitters;
    for (int t = 0; t < 3; ++t) {
        splitters.emplace_back([] {
            // Options and buffers belong to each thread, so the selected code page is what the
            // splitters share with the selector.
            ShortenOptionsHost options;
            options.prefixSeparators = "\x81\x40.";
            // Under page 932 the lead byte 0x95 pairs with the '.' after it; under page 0 that '.'
            // is a separator. The last 0x81 stands right before the terminator, where taking two
            // bytes would step past the end.
            const std::string name = "\x81\x40\x95.\\\x81\xE0\xE0.\x81";
            for (int i = 0; i < 20000; ++i) {
                const Parts parts = Split(options, name);
                // Which page a split sees depends on timing, so exact parts cannot be expected,
                // only a bound on their total size.
                EXPECT_LE(parts.prefix.size() + parts.middle.size() + parts.suffix.size(), name.size());
            }
        });
    }
    // The splitters are joined first so that pages keep changing until the last split. The flag
    // must be set before the selector is joined, or that join would never return.
    for (std::thread& t : splitters) t.join();
    stop = true;
    selector.join();
    // No CodePageScope is used here, so the page is set back by hand, after the selector has ended
    // and can no longer select another.
    SetMultibyteCodePage(0);
}

} // namespace
