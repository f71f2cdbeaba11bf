// The hosts that the C functions make of their structs (hosts/CStructHosts.h):
// each field of a struct answers exactly its own getter. The other C tests
// compare the C functions with the C++ exports through these same hosts,
// so a field answered by the wrong getter shows only here.
#include "hosts/CStructHosts.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace {

using numlet::hosts::FormatHost;
using numlet::hosts::FromC;
using numlet::hosts::NameHost;
using numlet::hosts::ObjectHost;
using Answers = std::map<std::string, std::string>;

// The quotes keep an empty string ("" in the map) apart from a null pointer, which gives (null)
// without quotes.
std::string Text(const char* text) { return text == nullptr ? "(null)" : '"' + std::string(text) + '"'; }
std::string Bool(bool answer) { return answer ? "true" : "false"; }

// Answers are keyed by getter name and compared as whole maps, so a getter left out of this list
// goes unchecked, and a second entry under the same name would be dropped silently by the map.
Answers AnswersOf(FormatHost& h)
{
    return {{"GetRepresentation", std::to_string(h.GetRepresentation())},
            {"GetPrecision", std::to_string(h.GetPrecision())},
            {"GetDigits", std::to_string(h.GetDigits())},
            {"ShowTrailingZeros", Bool(h.ShowTrailingZeros())},
            {"AlwaysExponent", Bool(h.AlwaysExponent())},
            {"UseEngineering", Bool(h.UseEngineering())},
            {"UseSignificantDigits", Bool(h.UseSignificantDigits())},
            {"UseFieldWidth", Bool(h.UseFieldWidth())},
            {"UseWholeNumber", Bool(h.UseWholeNumber())}};
}

// The counts and the ellipsis setting go in as signed numbers, so a host that clamped a negative
// value to zero would fail its case.
Answers AnswersOf(NameHost& h)
{
    return {{"IsShorteningEnabled", Bool(h.IsShorteningEnabled())},
            {"AlwaysHideMiddle", Bool(h.AlwaysHideMiddle())},
            {"GetEllipsisAtStart", std::to_string(h.GetEllipsisAtStart())},
            {"ShortenBySegments", Bool(h.ShortenBySegments())},
            {"HasPrefix", Bool(h.HasPrefix())},
            {"HasSuffix", Bool(h.HasSuffix())},
            {"GetPrefixCount", std::to_string(h.GetPrefixCount())},
            {"GetSuffixCount", std::to_string(h.GetSuffixCount())},
            {"GetPrefixSeparators", Text(h.GetPrefixSeparators())},
            {"GetSuffixSeparators", Text(h.GetSuffixSeparators())}};
}

Answers AnswersOf(ObjectHost& h)
{
    // Two of the answers come from the style object, not from the host itself. It is used without
    // a null check, so the host must hand one out even for a zeroed struct.
    IShortenNameStyle* style = h.GetNameStyle();
    // GetSuffix is called with 1 and 2, yet the suffix case expects "[0]": the struct's text must
    // come back as it stands, whatever the arguments.
    return {{"GetName", Text(h.GetName())},
            {"GetLevel1Name", Text(h.GetLevel1Name())},
            {"GetLevel2Name", Text(h.GetLevel2Name())},
            {"GetLevel3Name", Text(h.GetLevel3Name())},
            {"GetParentName", Text(h.GetParentName())},
            {"GetAlternativeName", Text(h.GetAlternativeName())},
            {"GetOwnerName", Text(h.GetOwnerName())},
            {"GetSuffix", Text(h.GetSuffix(1, 2))},
            {"HasLevels", Bool(h.HasLevels())},
            {"IsOwnerFirst", Bool(style->IsOwnerFirst())},
            {"PreferAlternativeName", Bool(style->PreferAlternativeName())}};
}

// One field set on a zeroed struct, and the one getter whose answer it
// changes.
template <typename Struct>
struct FieldCase {
    // Also the test's name through CaseName, so it may hold only letters, digits and underscores
    // and must be unique within its suite.
    const char* field;
    // Run on a fresh zeroed struct. It may set more than one field, as the code_page case does,
    // provided that only one answer changes.
    std::function<void(Struct&)> set;
    // Must be spelled as the key in AnswersOf; the count check in ExpectOnlyItsGetterChanges stops
    // a case whose key is unknown.
    const char* getter;
    // Written the way AnswersOf renders it: a string carries its own quotes, so the text N is
    // "\"N\"", while numbers and booleans have none.
    const char* answer;
};

// GoogleTest finds this operator by argument-dependent lookup and prints a failing case with it,
// which is why it sits in the same namespace as FieldCase. Without it the parameter would be shown
// as raw bytes.
template <typename Struct>
std::ostream& operator<<(std::ostream& os, const FieldCase<Struct>& c)
{
    return os << c.field << " -> " << c.getter << " " << c.answer;
}

template <typename Struct>
std::string CaseName(const testing::TestParamInfo<FieldCase<Struct>>& info)
{
    return info.param.field;
}

// The zeroed struct's answers, with the case's one changed.
template <typename Host, typename Struct>
void ExpectOnlyItsGetterChanges(const FieldCase<Struct>& c)
{
    // The empty braces matter: they zero the numbers and null the pointers, where a plain
    // declaration would leave them indeterminate.
    Struct zeroed{};
    Host before(FromC(zeroed));
    Answers expected = AnswersOf(before);
    // Has to come before the lookups below, because operator[] would insert an empty entry for a
    // misspelled getter instead of failing.
    ASSERT_EQ(expected.count(c.getter), 1u);
    // If the zeroed struct already gave this answer, the case would pass even with its field
    // ignored.
    ASSERT_NE(expected[c.getter], c.answer) << "the case changes nothing";
    expected[c.getter] = c.answer;
    Struct set{};
    // The struct is filled before the host is made from it, so the test holds whether the host
    // copies the struct or refers to it.
    c.set(set);
    Host after(FromC(set));
    // Comparing the whole maps catches both mistakes at once: the right getter not answering, and
    // another one answering too. With digits set to 12, GetDigits must say 12 and the other eight
    // answers must equal those of the zeroed struct.
    EXPECT_EQ(AnswersOf(after), expected);
}

using FormatCase = FieldCase<numlet_format_settings>;
class CFormatSettingsHost : public testing::TestWithParam<FormatCase> {};

TEST_P(CFormatSettingsHost, EachFieldAnswersItsGetter)
{
    // The host type appears in no argument, so it has to be named; the struct type is deduced from
    // the parameter.
    ExpectOnlyItsGetterChanges<FormatHost>(GetParam());
}

// trim_zeros is the inverted field: setting it turns ShowTrailingZeros to false. Its value 2, like
// the -1 for engineering, checks that nonzero values other than 1 count as set.
INSTANTIATE_TEST_SUITE_P(Fields, CFormatSettingsHost, testing::Values(
    FormatCase{"representation", [](numlet_format_settings& s) { s.representation = 3; }, "GetRepresentation", "3"},
    FormatCase{"precision", [](numlet_format_settings& s) { s.precision = -7; }, "GetPrecision", "-7"},
    FormatCase{"digits", [](numlet_format_settings& s) { s.digits = 12; }, "GetDigits", "12"},
    FormatCase{"trim_zeros", [](numlet_format_settings& s) { s.trim_zeros = 2; }, "ShowTrailingZeros", "false"},
    FormatCase{"always_exponent", [](numlet_format_settings& s) { s.always_exponent = 1; }, "AlwaysExponent", "true"},
    FormatCase{"engineering", [](numlet_format_settings& s) { s.engineering = -1; }, "UseEngineering", "true"},
    FormatCase{"significant_digits", [](numlet_format_settings& s) { s.significant_digits = 1; }, "UseSignificantDigits", "true"},
    FormatCase{"field_width", [](numlet_format_settings& s) { s.field_width = 1; }, "UseFieldWidth", "true"},
    FormatCase{"whole_number", [](numlet_format_settings& s) { s.whole_number = 1; }, "UseWholeNumber", "true"}),
    CaseName<numlet_format_settings>);

using NameCase = FieldCase<numlet_name_options>;
class CNameOptionsHost : public testing::TestWithParam<NameCase> {};

TEST_P(CNameOptionsHost, EachFieldAnswersItsGetter)
{
    ExpectOnlyItsGetterChanges<NameHost>(GetParam());
}

// In the code_page case has_prefix is set as well, since a case must change one answer to pass the
// check for that. The page itself must then leave the other nine answers alone.
INSTANTIATE_TEST_SUITE_P(Fields, CNameOptionsHost, testing::Values(
    NameCase{"shortening_enabled", [](numlet_name_options& o) { o.shortening_enabled = 1; }, "IsShorteningEnabled", "true"},
    NameCase{"always_hide_middle", [](numlet_name_options& o) { o.always_hide_middle = 1; }, "AlwaysHideMiddle", "true"},
    NameCase{"ellipsis_at_start", [](numlet_name_options& o) { o.ellipsis_at_start = -5; }, "GetEllipsisAtStart", "-5"},
    NameCase{"by_segments", [](numlet_name_options& o) { o.by_segments = 1; }, "ShortenBySegments", "true"},
    NameCase{"has_prefix", [](numlet_name_options& o) { o.has_prefix = 1; }, "HasPrefix", "true"},
    NameCase{"has_suffix", [](numlet_name_options& o) { o.has_suffix = 3; }, "HasSuffix", "true"},
    NameCase{"prefix_count", [](numlet_name_options& o) { o.prefix_count = 4; }, "GetPrefixCount", "4"},
    NameCase{"suffix_count", [](numlet_name_options& o) { o.suffix_count = -2; }, "GetSuffixCount", "-2"},
    NameCase{"prefix_separators", [](numlet_name_options& o) { o.prefix_separators = "./"; }, "GetPrefixSeparators", "\"./\""},
    NameCase{"suffix_separators", [](numlet_name_options& o) { o.suffix_separators = ":"; }, "GetSuffixSeparators", "\":\""},
    // The call's page is the C function's to apply; no getter answers it.
    NameCase{"code_page", [](numlet_name_options& o) { o.code_page = 932; o.has_prefix = 1; }, "HasPrefix", "true"}),
    CaseName<numlet_name_options>);

using ObjectCase = FieldCase<numlet_object>;
class CObjectHost : public testing::TestWithParam<ObjectCase> {};

TEST_P(CObjectHost, EachFieldAnswersItsGetter)
{
    ExpectOnlyItsGetterChanges<ObjectHost>(GetParam());
}

// The owner_first and prefer_alternative cases reach their fields through the style object, the
// other nine through the host directly.
INSTANTIATE_TEST_SUITE_P(Fields, CObjectHost, testing::Values(
    ObjectCase{"name", [](numlet_object& o) { o.name = "N"; }, "GetName", "\"N\""},
    ObjectCase{"level1_name", [](numlet_object& o) { o.level1_name = "L1"; }, "GetLevel1Name", "\"L1\""},
    ObjectCase{"level2_name", [](numlet_object& o) { o.level2_name = "L2"; }, "GetLevel2Name", "\"L2\""},
    ObjectCase{"level3_name", [](numlet_object& o) { o.level3_name = "L3"; }, "GetLevel3Name", "\"L3\""},
    ObjectCase{"parent_name", [](numlet_object& o) { o.parent_name = "P"; }, "GetParentName", "\"P\""},
    ObjectCase{"alternative_name", [](numlet_object& o) { o.alternative_name = "A"; }, "GetAlternativeName", "\"A\""},
    ObjectCase{"owner_name", [](numlet_object& o) { o.owner_name = "O"; }, "GetOwnerName", "\"O\""},
    ObjectCase{"suffix", [](numlet_object& o) { o.suffix = "[0]"; }, "GetSuffix", "\"[0]\""},
    ObjectCase{"has_levels", [](numlet_object& o) { o.has_levels = 1; }, "HasLevels", "true"},
    ObjectCase{"owner_first", [](numlet_object& o) { o.owner_first = 1; }, "IsOwnerFirst", "true"},
    ObjectCase{"prefer_alternative", [](numlet_object& o) { o.prefer_alternative = 1; }, "PreferAlternativeName", "true"}),
    CaseName<numlet_object>);

} // namespace
