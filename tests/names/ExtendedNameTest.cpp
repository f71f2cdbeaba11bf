// BuildExtendedObjectName through the export: both kinds of object, the
// flag bits, the shared budget with double-byte characters under code page
// 932, the getter order recorded by a test host, and bad input.
#include "Numlet.h"

#include "support/CodePageScope.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// An object and its style that answer from fields and record every getter
// called. HasLevels answers from `hasLevels` in turn, the last answer
// repeating.
struct RecordingObject final : IShortenNameObject, IShortenNameStyle {
    const char* name = "Speed";
    const char* alternative = nullptr;
    const char* level1 = nullptr;
    const char* level2 = nullptr;
    const char* level3 = nullptr;
    const char* parent = nullptr;
    const char* owner = nullptr;
    const char* suffix = nullptr;
    // Must hold at least one answer, since HasLevels takes size() - 1 as its last index. ByOwner
    // replaces the whole list, so its object answers false however often it is asked.
    std::vector<bool> hasLevels{true};
    bool ownerFirst = false;
    bool preferAlternative = false;
    bool nullStyle = false;
    // Nothing here clears the list. HasLevels also counts its own earlier calls in it, so an
    // object used for a second build carries on with the later answers.
    std::vector<std::string> calls;

    // The object is its own style, so the getters of both interfaces land in one list and their
    // order relative to each other can be checked. The call is recorded even when the answer is
    // null.
    IShortenNameStyle* GetNameStyle() override
    {
        calls.push_back("GetNameStyle");
        return nullStyle ? nullptr : this;
    }
    const char* GetName() override { return Record("GetName", name); }
    const char* GetLevel2Name() override { return Record("GetLevel2Name", level2); }
    const char* GetParentName() override { return Record("GetParentName", parent); }
    const char* GetLevel1Name() override { return Record("GetLevel1Name", level1); }
    const char* GetLevel3Name() override { return Record("GetLevel3Name", level3); }
    const char* GetAlternativeName() override { return Record("GetAlternativeName", alternative); }
    const char* GetOwnerName() override { return Record("GetOwnerName", owner); }
    const char* GetSuffix(int param1, int param2) override
    {
        // The arguments become part of the recorded text, so a test can see that both reach the
        // object unchanged, as in "GetSuffix(7,-3)".
        return Record("GetSuffix(" + std::to_string(param1) + "," + std::to_string(param2) + ")", suffix);
    }
    bool HasLevels() override
    {
        // Counted before this call is recorded, so the first call takes index 0. With {true,
        // false} the answers are true, false, false: the third call has asked == 2, which is held
        // to index 1.
        const std::size_t asked = static_cast<std::size_t>(
            std::count(calls.begin(), calls.end(), std::string("HasLevels")));
        calls.push_back("HasLevels");
        return hasLevels[std::min(asked, hasLevels.size() - 1)];
    }
    bool IsOwnerFirst() override { return Record("IsOwnerFirst", ownerFirst); }
    bool PreferAlternativeName() override { return Record("PreferAlternativeName", preferAlternative); }

private:
    // T is const char* for the pieces and bool for the style's answers. The answer goes back
    // exactly as the field holds it, so null and empty pieces reach the export as different
    // inputs.
    template <typename T>
    T Record(const std::string& getter, T answer)
    {
        calls.push_back(getter);
        return answer;
    }
};

// An object qualified by levels with all of them, and one qualified by
// owner.
RecordingObject ByLevels()
{
    RecordingObject o;
    o.level1 = "Net";
    o.level2 = "Unit";
    o.level3 = "Box";
    o.parent = "Group";
    return o;
}

RecordingObject ByOwner()
{
    RecordingObject o;
    o.hasLevels = {false};
    o.owner = "Node1";
    return o;
}

// Takes the object by reference so that the caller can read its calls afterwards. The suffix
// arguments are fixed at 0 and 0; a test that needs others calls the export itself.
std::string Build(RecordingObject& object, int flags, unsigned size = 200)
{
    // size + 1 bytes; only the row above INT_MAX gets less, whose text is
    // short.
    std::vector<char> out(static_cast<std::size_t>(std::min(size, 200000u)) + 1, '#');
    const char* result = BuildExtendedObjectName(&object, flags, out.data(), size, 0, 0);
    // The export hands back the caller's own buffer, even when size is 0 and the text is empty.
    EXPECT_EQ(result, out.data());
    return out.data();
}

struct ExtendRow {
    const char* label;
    RecordingObject object;
    int flags;
    // Budget for the text in bytes, without the terminator: 5 gives "Net.U", and Build provides a
    // sixth byte for the end.
    unsigned size;
    int page;
    std::string expected;
};

// Lets GoogleTest name a failing row by its label when it prints the parameter.
std::ostream& operator<<(std::ostream& os, const ExtendRow& row)
{
    return os << row.label;
}

// Works on a copy and returns it, so a row can vary ByLevels() or ByOwner() inside the table's
// initializer without touching other rows.
template <typename Change>
RecordingObject With(RecordingObject object, Change change)
{
    change(object);
    return object;
}

// Hostile pieces: far past any work area of the other name functions (a
// composition has none), thousands of separators, every byte value.
const std::string kName1031(1031, 'n');
// Its row has a budget of 4000. "Net.Unit.Box.Group." takes 19 bytes, which leaves 3981 of the
// name.
const std::string kName100000(100000, 'n');
const std::string kDots2000(2000, '.');
const std::string kEveryByte = EveryByte();

// Must stay below the long strings: the rows keep pointers into them, taken while the table is
// initialized. In the rows, 0x306 selects the four pieces of an object qualified by levels, and
// 0x18 selects level 2 and parent of one qualified by owner.
const ExtendRow kRows[] = {
    {"Levels", ByLevels(), 0x306, 200, 0, "Net.Unit.Box.Group.Speed"},
    {"EmptyLevel2", With(ByLevels(), [](RecordingObject& o) { o.level2 = ""; }), 0x306, 200, 0,
     "Net.Box.Group.Speed"},
    {"NullLevel2", With(ByLevels(), [](RecordingObject& o) { o.level2 = nullptr; }), 0x306, 200, 0,
     "Net.Box.Group.Speed"},
    {"LevelsSize5", ByLevels(), 0x306, 5, 0, "Net.U"},
    {"LevelsSize4EndsWithSeparator", ByLevels(), 0x306, 4, 0, "Net."},
    {"LevelsEachBitAlone1", ByLevels(), XN_LEVEL1, 200, 0, "Net.Speed"},
    {"LevelsEachBitAlone2", ByLevels(), XN_LEVELS_LEVEL2, 200, 0, "Unit.Speed"},
    {"LevelsEachBitAlone3", ByLevels(), XN_LEVEL3, 200, 0, "Box.Speed"},
    {"LevelsEachBitAloneParent", ByLevels(), XN_LEVELS_PARENT, 200, 0, "Group.Speed"},
    {"LevelsIgnoreOwnerBits", With(ByLevels(), [](RecordingObject& o) { o.owner = "Node1"; }), 0x18, 200, 0,
     "Speed"},
    {"BitsOutsideTableIgnored", ByLevels(), static_cast<int>(0x306 | 0x1 | 0x20 | 0x400 | 0x80000000u), 200, 0,
     "Net.Unit.Box.Group.Speed"},
    {"Owner", ByOwner(), 0, 200, 0, "Speed@Node1"},
    {"OwnerFirst", With(ByOwner(), [](RecordingObject& o) { o.ownerFirst = true; }), 0, 200, 0,
     "Node1@Speed"},
    {"OwnerLevel2Parent", With(ByOwner(), [](RecordingObject& o) { o.level2 = "Unit"; o.parent = "Group"; }),
     0x18, 200, 0, "Unit.Group.Speed@Node1"},
    {"OwnerFirstLevel2Parent", With(ByOwner(), [](RecordingObject& o) {
         // With the owner first, "Node1@" goes ahead of the qualifying pieces too, not just ahead
         // of the name.
         o.level2 = "Unit";
         o.parent = "Group";
         o.ownerFirst = true;
     }),
     0x18, 200, 0, "Node1@Unit.Group.Speed"},
    {"OwnerIgnoresLevelBits", With(ByOwner(), [](RecordingObject& o) {
         // These pieces are filled so that their absence from the result shows the flags being
         // ignored, not the pieces being missing.
         o.level1 = "Net";
         o.level2 = "Unit";
         o.parent = "Group";
     }),
     0x306, 200, 0, "Speed@Node1"},
    {"QuoteAndSuffix", With(ByOwner(), [](RecordingObject& o) { o.suffix = "[0]"; }), XN_QUOTE, 200, 0,
     "'Speed'[0]@Node1"},
    {"EmptyOwnerIsAbsent", With(ByOwner(), [](RecordingObject& o) { o.owner = ""; }), 0, 200, 0, "Speed"},
    {"Alternative", With(ByOwner(), [](RecordingObject& o) {
         o.owner = nullptr;
         o.alternative = "Velocity";
         o.preferAlternative = true;
     }),
     0, 200, 0, "Velocity"},
    {"NoAlternative", With(ByOwner(), [](RecordingObject& o) {
         // The same object as in the row above; the flag alone overrules the style's preference
         // and brings back "Speed".
         o.owner = nullptr;
         o.alternative = "Velocity";
         o.preferAlternative = true;
     }),
     XN_NO_ALTERNATIVE, 200, 0, "Speed"},
    {"NullNameQuoted", With(RecordingObject{}, [](RecordingObject& o) { o.name = nullptr; }), XN_QUOTE, 200, 0,
     "''"},
    {"EmptyNameAlone", With(RecordingObject{}, [](RecordingObject& o) { o.name = ""; }), 0, 200, 0, ""},
    {"EveryGetterNull", With(ByLevels(), [](RecordingObject& o) {
         // Discards what ByLevels set: all pieces are null again while HasLevels still answers
         // true. The flags include the quote bit, so the quotes are all that is written.
         o = RecordingObject{};
         o.name = nullptr;
     }),
     0x7FFFFFFF, 200, 0, "''"},
    {"SizeZero", ByLevels(), 0x306, 0, 0, ""},
    {"SizeAboveIntMax", ByLevels(), 0x306, UINT_MAX, 0, "Net.Unit.Box.Group.Speed"},
    // Each answer of HasLevels is used where it is asked: pieces read as
    // levels, written as an object qualified by owner.
    {"HasLevelsAnswersChange", With(ByLevels(), [](RecordingObject& o) {
         // The first answer, true, has 0x306 read as level bits, so level 2 and parent are
         // fetched. The later answers are false, so the text takes the owner's form and "Net" and
         // "Box" do not appear.
         o.owner = "Node1";
         o.hasLevels = {true, false};
     }),
     0x306, 200, 0, "Unit.Group.Speed@Node1"},
    // Code page 932: the budget ends inside a double-byte character.
    {"DoubleByteDroppedSeparatorFits", With(ByLevels(), [](RecordingObject& o) {
         // "ab" uses two of the three bytes, and the two-byte character does not fit in the last
         // one. It is dropped whole, and the separator takes that byte.
         o.level1 = "ab" CP932_A;
     }),
     0x306, 3, 932, "ab."},
    {"DoubleByteFillsBudget", With(ByLevels(), [](RecordingObject& o) { o.level1 = "ab" CP932_A; }), 0x306, 4,
     932, "ab" CP932_A},
    {"DoubleByteNameCut", With(ByOwner(), [](RecordingObject& o) { o.name = "S" CP932_A CP932_A; }), 0, 4, 932,
     "S" CP932_A "@"},
    {"Name1031CutAtSize", With(ByOwner(), [](RecordingObject& o) { o.name = kName1031.c_str(); }), 0, 1030, 0,
     kName1031.substr(0, 1030)},
    {"Name100000", With(ByLevels(), [](RecordingObject& o) { o.name = kName100000.c_str(); }), 0x306, 4000, 0,
     "Net.Unit.Box.Group." + kName100000.substr(0, 4000 - 19)},
    {"Separators2000", With(ByLevels(), [](RecordingObject& o) { o.name = kDots2000.c_str(); }), 0x306, 4000, 0,
     "Net.Unit.Box.Group." + kDots2000},
    {"EveryByteCodePage932", With(ByOwner(), [](RecordingObject& o) { o.name = kEveryByte.c_str(); }), 0, 4000,
     932, kEveryByte + "@Node1"},
    // A piece of one lead byte is present but writes nothing; its
    // separator still follows.
    {"LoneLeadBytePiece", With(ByLevels(), [](RecordingObject& o) { o.parent = "\x82"; }),
     XN_LEVEL1 | XN_LEVELS_PARENT, 200, 932, "Net..Speed"},
    {"TrailingLeadByteOfOwnerDropped", With(ByOwner(), [](RecordingObject& o) {
         o.owner = "Node\x82";
         o.ownerFirst = true;
     }),
     0, 200, 932, "Node@Speed"},
    // UTF-8: a sequence that does not fit whole is left out, and the
    // pieces after it still take the bytes left.
    {"Utf8NameCut", With(ByOwner(), [](RecordingObject& o) { o.name = "Gr\xC3\xB6\xC3\x9F" "e"; }), 0, 3,
     65001, "Gr@"},
    {"Utf8NameFillsBudget", With(ByOwner(), [](RecordingObject& o) { o.name = "Gr\xC3\xB6\xC3\x9F" "e"; }),
     0, 4, 65001, "Gr\xC3\xB6"},
    {"Utf8FourByteLeftOut", With(ByLevels(), [](RecordingObject& o) { o.level1 = "ab" U8_EMOJI; }), 0x306, 5,
     65001, "ab.Un"},
    {"Utf8TruncatedSequenceKept", With(ByOwner(), [](RecordingObject& o) { o.owner = "N\xE2\x80"; }), 0,
     200, 65001, "Speed@N\xE2\x80"},
};

class ExtendTable : public testing::TestWithParam<ExtendRow> {};

TEST_P(ExtendTable, Composition)
{
    // A copy, because GetParam returns a const reference while Build records calls in the object.
    ExtendRow row = GetParam();
    CodePageScope scope(row.page);
    EXPECT_EQ(Build(row.object, row.flags, row.size), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ExtendTable, testing::ValuesIn(kRows));

class ExtendedBudgets : public testing::TestWithParam<int> {};

// Tries every budget from 0 to 39, so the cut falls at each byte of the text, including inside
// each multibyte character. The full text is 26 bytes under 932 and 29 under UTF-8, so both cut
// and whole results occur.
TEST_P(ExtendedBudgets, WriteNothingPastSizePlusOne)
{
    CodePageScope scope(GetParam());
    // A double-byte character, or UTF-8 sequences of two, three and four
    // bytes.
    const bool utf8 = GetParam() == NUMLET_CODE_PAGE_UTF8;
    const std::string a = utf8 ? U8_AUML : CP932_A;
    const std::string b = utf8 ? U8_ELLIPSIS : CP932_A;
    const std::string c = utf8 ? U8_EMOJI : CP932_A;
    for (unsigned size = 0; size < 40; ++size) {
        RecordingObject object = ByOwner();
        // Named strings, because the object keeps only pointers and they must stay valid until the
        // export returns.
        const std::string level2 = "U" + a + "t";
        const std::string parent = b + "G";
        const std::string suffix = "[" + c + "]";
        object.level2 = level2.c_str();
        object.parent = parent.c_str();
        object.suffix = suffix.c_str();
        // The largest budget uses 40 bytes with its terminator, so at least 24 bytes of '#' remain
        // behind it to reveal a write too far.
        char out[64];
        std::memset(out, '#', sizeof out);
        // Called directly, because the buffer in Build ends at size + 1 and has no guard bytes to
        // look at.
        BuildExtendedObjectName(&object, 0x18 | XN_QUOTE, out, size, 0, 0);
        const std::string full = level2 + "." + parent + ".'Speed'" + suffix + "@Node1";
        // Stops the test if no terminator lies within the budget, before the buffer is read as a
        // string below.
        ASSERT_NE(std::memchr(out, '\0', size + 1), nullptr) << "size " << size;
        EXPECT_EQ(std::string(out + size + 1, sizeof out - size - 1), std::string(sizeof out - size - 1, '#'))
            << "size " << size;
        // Smaller budgets are checked only for their bounds; the exact text of a cut is stated by
        // the rows of the table.
        if (size >= full.size()) {
            EXPECT_EQ(std::string(out), full);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ExtendedBudgets, testing::Values(932, NUMLET_CODE_PAGE_UTF8));

TEST(BuildExtendedObjectName, AsksGettersInOrderForObjectsQualifiedByLevels)
{
    RecordingObject object = ByLevels();
    // The owner is asked for but not used with levels: the list below has GetOwnerName and no
    // IsOwnerFirst.
    object.owner = "Node1";
    Build(object, 0x306 | XN_QUOTE);
    const std::vector<std::string> expected{
        "GetNameStyle",  "GetOwnerName",  "GetSuffix(0,0)", "PreferAlternativeName", "GetName",
        "HasLevels",     "GetLevel1Name", "GetLevel2Name",  "GetLevel3Name",         "GetParentName",
        "HasLevels",     "HasLevels"};
    EXPECT_EQ(object.calls, expected);
}

TEST(BuildExtendedObjectName, AsksGettersInOrderForObjectsQualifiedByOwner)
{
    RecordingObject object = ByOwner();
    // The alternative replaces the name entirely, so GetName must not appear in the list.
    object.preferAlternative = true;
    object.alternative = "Velocity";
    std::vector<char> out(100);
    BuildExtendedObjectName(&object, 0x18, out.data(), 99, 7, -3);
    // Level 2 and parent are asked for because of 0x18, but both are null and add nothing to the
    // text. HasLevels is asked again before each IsOwnerFirst.
    const std::vector<std::string> expected{
        "GetNameStyle", "GetOwnerName",  "GetSuffix(7,-3)", "PreferAlternativeName",
        "GetAlternativeName", "HasLevels", "GetLevel2Name", "GetParentName",
        "HasLevels", "IsOwnerFirst", "HasLevels", "IsOwnerFirst"};
    EXPECT_EQ(object.calls, expected);
    EXPECT_STREQ(out.data(), "Velocity@Node1");
}

TEST(BuildExtendedObjectName, AsksNoOwnerPlacementWithoutOwnerOrAlternative)
{
    RecordingObject object = ByOwner();
    // An empty owner counts as none, so IsOwnerFirst is not asked. The flag likewise keeps
    // PreferAlternativeName from being asked.
    object.owner = "";
    Build(object, XN_NO_ALTERNATIVE);
    const std::vector<std::string> expected{"GetNameStyle", "GetOwnerName", "GetSuffix(0,0)",
                                            "GetName",      "HasLevels",    "HasLevels"};
    EXPECT_EQ(object.calls, expected);
}

TEST(BuildExtendedObjectName, NullArguments)
{
    RecordingObject object = ByOwner();
    EXPECT_EQ(BuildExtendedObjectName(&object, 0, nullptr, 10, 0, 0), nullptr);
    // Without a buffer the export returns before it asks even for the style.
    EXPECT_TRUE(object.calls.empty());

    // Old text in the buffer shows that a null object still yields an empty string.
    char out[16] = "stale";
    EXPECT_EQ(BuildExtendedObjectName(nullptr, 0, out, 10, 0, 0), out);
    EXPECT_STREQ(out, "");

    // A null style answers false and is not called.
    object.nullStyle = true;
    // If the style were consulted, these fields would turn the result into "Node1@Velocity".
    object.ownerFirst = true;
    object.preferAlternative = true;
    object.alternative = "Velocity";
    EXPECT_EQ(Build(object, 0), "Speed@Node1");
}

} // namespace
