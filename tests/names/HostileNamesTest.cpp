// Hostile names through the name exports: names at and far past the
// 1030-byte work areas, thousands of separators, a lead byte without its
// trail byte, and every byte value. Each row states the text it gives.
#include "support/CodePageScope.h"
#include "support/ShortenOptionsHost.h"

#include "Numlet.h"
#include "numlet/FixedPitchMeasurer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "seg." repeated up to `bytes` bytes, between "Head." and ".Tail".
std::string Segments(std::size_t bytes)
{
    std::string s = "Head.";
    while (s.size() + 5 < bytes) s += "seg.";
    s.resize(bytes - 5, 's');
    return s + ".Tail";
}

struct ShortenCase {
    const char* label;
    std::string name;
    int codePage;
    int width;
    bool bySegments;
    std::string expected;
    bool shortened;
    std::string inPlace; // what the in-place overload leaves
};

std::ostream& operator<<(std::ostream& os, const ShortenCase& c)
{
    return os << c.label;
}

class HostileShortening : public testing::TestWithParam<ShortenCase> {};

TEST_P(HostileShortening, GivesItsStatedText)
{
    const ShortenCase& c = GetParam();
    CodePageScope page(c.codePage);
    FixedPitchMeasurer ten(10);
    ShortenOptionsHost options; // "." on both sides, counts 1
    options.bySegments = c.bySegments;

    std::vector<char> out(4000 + 1, '\x7f');
    bool shortened = !c.shortened;
    BuildShortenedObjectName(&options, c.name.c_str(), &ten, c.width, out.data(), 4000, &shortened);
    EXPECT_EQ(std::string(out.data()), c.expected);
    EXPECT_EQ(shortened, c.shortened);

    std::vector<char> inPlace(c.name.begin(), c.name.end());
    inPlace.push_back('\0');
    BuildShortenedObjectName(&options, inPlace.data(), &ten, c.width, &shortened);
    EXPECT_EQ(std::string(inPlace.data()), c.inPlace);
    EXPECT_EQ(shortened, c.shortened);
}

// 1031 bytes: the work area keeps "A.", 1027 "x" and "."; the last 1027 - 13
// characters measure the excess of 10140 px exactly.
const std::string k1031 = "A." + std::string(1027, 'x') + ".B";
const std::string k13 = std::string(13, 'x');

INSTANTIATE_TEST_SUITE_P(Names, HostileShortening, testing::Values(
    ShortenCase{"Bytes1031", k1031, 0, 200, false, "A." + k13 + "...", true, "A." + k13 + "..."},
    // 100,000 bytes: the middle area holds "Head." and 256 "seg." then "s";
    // its suffix is ".s", and the whole middle goes.
    ShortenCase{"Bytes100000", Segments(100000), 0, 200, false, "Head...s", true, "Head...s"},
    ShortenCase{"Bytes100000BySegments", Segments(100000), 0, 200, true, "Head...s", true, "Head...s"},
    // 2,000 separators: prefix ".", suffix "." and 1028 dots between, all of
    // which go; both dots merge into the ellipsis.
    ShortenCase{"Separators2000", std::string(2000, '.'), 0, 200, false, "...", true, "..."},
    ShortenCase{"Separators2000BySegments", std::string(2000, '.'), 0, 200, true, "...", true, "..."},
    // A lead byte without its trail byte ends the name for every copy, but
    // the name is measured over all its bytes (230 px).
    ShortenCase{"LoneLeadByte", "System.Unit.Group.Item\x82", 932, 180, false, "System.Un...Item", true,
                "System.Un...Item"},
    ShortenCase{"LoneLeadByteFits", "AB\x82", 932, 1000, false, "AB", false, "AB\x82"},
    // Every byte value: the only "." makes the prefix, the rest is the
    // suffix, the middle is empty and the name comes back whole.
    ShortenCase{"EveryByteSingleByte", EveryByte(), 0, 200, false, EveryByte(), false, EveryByte()},
    ShortenCase{"EveryByteCodePage932", EveryByte(), 932, 200, false, EveryByte(), false, EveryByte()},
    ShortenCase{"EveryByteUtf8", EveryByte(), 65001, 200, false, EveryByte(), false, EveryByte()},
    // UTF-8: a sequence cut short by the terminator is kept and measured,
    // one character a byte (240 px).
    ShortenCase{"TruncatedSequenceUtf8", "System.Unit.Group.Item\xF0\x9F", 65001, 180, false,
                "System.U...Item\xF0\x9F", true, "System.U...Item\xF0\x9F"}),
    [](const testing::TestParamInfo<ShortenCase>& info) { return std::string(info.param.label); });

} // namespace
