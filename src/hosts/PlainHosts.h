// Plain settings answered through the host interfaces of Numlet.h: the one
// adapter behind the C functions, the numlet tool, the tests, the fuzz
// targets and the benchmarks. Not installed; a host of the library writes
// its own.
//
// Each host derives from its settings struct, so its fields are set and read
// directly, and from an observer, whose Called(getter, settings) runs before
// each getter reads its field: it may record the call or change the fields.
// The default observer does nothing, and the getters are plain field reads.
// Text fields are of a type `Text`: const char* (answered as it is),
// std::string, std::optional<std::string> (null when absent) or
// std::unique_ptr<char[]> (null when empty).
#ifndef NUMLET_HOSTS_PLAINHOSTS_H
#define NUMLET_HOSTS_PLAINHOSTS_H

#include "Numlet.h"
#include "numlet/numlet_c.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace numlet::hosts {

inline const char* TextOf(const char* text) { return text; }
inline const char* TextOf(const std::string& text) { return text.c_str(); }
inline const char* TextOf(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}
inline const char* TextOf(const std::unique_ptr<char[]>& text) { return text.get(); }

// A text field holding `text`.
template <typename Text>
Text MakeText(const char* text)
{
    return Text(text);
}
template <>
inline std::unique_ptr<char[]> MakeText(const char* text)
{
    const std::size_t size = std::char_traits<char>::length(text) + 1;
    std::unique_ptr<char[]> copy(new char[size]);
    std::char_traits<char>::copy(copy.get(), text, size);
    return copy;
}

// Sees nothing.
struct Unobserved {
    template <typename Settings>
    void Called(const char*, Settings&)
    {
    }
};

// Records the getters called, in order.
struct CallLog {
    std::vector<std::string> calls;

    template <typename Settings>
    void Called(const char* getter, Settings&)
    {
        calls.push_back(getter);
    }
};

// ---------------------------------------------------------------------------
// INumericValueFormatOptions

// The nine settings; by default two decimals, digits 10, no switch.
struct FormatSettings {
    int representation = eRepDecimalPlaces;
    int precision = 2;
    int digits = 10;
    bool trimZeros = false; // ShowTrailingZeros answers its negation
    bool alwaysExponent = false;
    bool engineering = false;
    bool significant = false;
    bool fieldWidth = false;
    bool wholeNumber = false;
};

template <typename Observer = Unobserved>
class BasicFormatHost : public INumericValueFormatOptions, public FormatSettings, public Observer {
public:
    BasicFormatHost() = default;
    explicit BasicFormatHost(const FormatSettings& settings) : FormatSettings(settings) {}
    virtual ~BasicFormatHost() = default;

    int GetRepresentation() override { return Answer("GetRepresentation", representation); }
    int GetPrecision() override { return Answer("GetPrecision", precision); }
    int GetDigits() override { return Answer("GetDigits", digits); }
    bool ShowTrailingZeros() override { return !Answer("ShowTrailingZeros", trimZeros); }
    bool AlwaysExponent() override { return Answer("AlwaysExponent", alwaysExponent); }
    bool UseEngineering() override { return Answer("UseEngineering", engineering); }
    bool UseSignificantDigits() override { return Answer("UseSignificantDigits", significant); }
    bool UseFieldWidth() override { return Answer("UseFieldWidth", fieldWidth); }
    bool UseWholeNumber() override { return Answer("UseWholeNumber", wholeNumber); }

private:
    template <typename T>
    const T& Answer(const char* getter, const T& field)
    {
        this->Called(getter, static_cast<FormatSettings&>(*this));
        return field;
    }
};

using FormatHost = BasicFormatHost<>;

// ---------------------------------------------------------------------------
// IShortenNameOptions

// The splitting and shortening settings; by default shortening on, a
// prefix and a suffix at the first "." from either end.
template <typename Text = const char*>
struct NameSettings {
    bool shorteningEnabled = true;
    bool hideMiddle = false;
    int ellipsisAtStart = 0;
    bool bySegments = false;
    bool hasPrefix = true;
    bool hasSuffix = true;
    int prefixCount = 1;
    int suffixCount = 1;
    Text prefixSeparators = MakeText<Text>(".");
    Text suffixSeparators = MakeText<Text>(".");
};

template <typename Text = const char*, typename Observer = Unobserved>
class BasicNameHost : public IShortenNameOptions, public NameSettings<Text>, public Observer {
public:
    using Settings = NameSettings<Text>;

    BasicNameHost() = default;
    explicit BasicNameHost(const Settings& settings) : Settings(settings) {}
    virtual ~BasicNameHost() = default;

    void Reserved0() override { Call("Reserved0"); }
    void Reserved1() override { Call("Reserved1"); }
    bool IsShorteningEnabled() override { return Call("IsShorteningEnabled").shorteningEnabled; }
    bool AlwaysHideMiddle() override { return Call("AlwaysHideMiddle").hideMiddle; }
    int GetEllipsisAtStart() override { return Call("GetEllipsisAtStart").ellipsisAtStart; }
    bool ShortenBySegments() override { return Call("ShortenBySegments").bySegments; }
    bool HasPrefix() override { return Call("HasPrefix").hasPrefix; }
    bool HasSuffix() override { return Call("HasSuffix").hasSuffix; }
    int GetPrefixCount() override { return Call("GetPrefixCount").prefixCount; }
    int GetSuffixCount() override { return Call("GetSuffixCount").suffixCount; }
    const char* GetPrefixSeparators() override
    {
        return TextOf(Call("GetPrefixSeparators").prefixSeparators);
    }
    const char* GetSuffixSeparators() override
    {
        return TextOf(Call("GetSuffixSeparators").suffixSeparators);
    }

private:
    Settings& Call(const char* getter)
    {
        Settings& settings = *this;
        this->Called(getter, settings);
        return settings;
    }
};

using NameHost = BasicNameHost<>;

// ---------------------------------------------------------------------------
// IShortenNameObject with its IShortenNameStyle

// The pieces of one object, each absent by default, and its style; by
// default qualified by levels.
template <typename Text = const char*>
struct ObjectPieces {
    Text name{};
    Text level1{};
    Text level2{};
    Text level3{};
    Text parent{};
    Text alternative{};
    Text owner{};
    Text suffix{};
    bool hasLevels = true;
    bool ownerFirst = false;
    bool preferAlternative = false;
};

// The object is its own style. GetSuffix ignores its parameters.
template <typename Text = const char*, typename Observer = Unobserved>
class BasicObjectHost : public IShortenNameObject,
                        public IShortenNameStyle,
                        public ObjectPieces<Text>,
                        public Observer {
public:
    using Pieces = ObjectPieces<Text>;

    BasicObjectHost() = default;
    explicit BasicObjectHost(const Pieces& pieces) : Pieces(pieces) {}
    virtual ~BasicObjectHost() = default;

    IShortenNameStyle* GetNameStyle() override
    {
        Call("GetNameStyle");
        return this;
    }
    const char* GetName() override { return TextOf(Call("GetName").name); }
    const char* GetLevel2Name() override { return TextOf(Call("GetLevel2Name").level2); }
    const char* GetParentName() override { return TextOf(Call("GetParentName").parent); }
    const char* GetLevel1Name() override { return TextOf(Call("GetLevel1Name").level1); }
    const char* GetLevel3Name() override { return TextOf(Call("GetLevel3Name").level3); }
    const char* GetAlternativeName() override
    {
        return TextOf(Call("GetAlternativeName").alternative);
    }
    const char* GetOwnerName() override { return TextOf(Call("GetOwnerName").owner); }
    const char* GetSuffix(int, int) override { return TextOf(Call("GetSuffix").suffix); }
    bool HasLevels() override { return Call("HasLevels").hasLevels; }
    bool IsOwnerFirst() override { return Call("IsOwnerFirst").ownerFirst; }
    bool PreferAlternativeName() override
    {
        return Call("PreferAlternativeName").preferAlternative;
    }

private:
    Pieces& Call(const char* getter)
    {
        Pieces& pieces = *this;
        this->Called(getter, pieces);
        return pieces;
    }
};

using ObjectHost = BasicObjectHost<>;

// ---------------------------------------------------------------------------
// The C structs of numlet/numlet_c.h (their code pages are the caller's to
// apply)

inline FormatSettings FromC(const numlet_format_settings& s)
{
    FormatSettings f;
    f.representation = s.representation;
    f.precision = s.precision;
    f.digits = s.digits;
    f.trimZeros = s.trim_zeros != 0;
    f.alwaysExponent = s.always_exponent != 0;
    f.engineering = s.engineering != 0;
    f.significant = s.significant_digits != 0;
    f.fieldWidth = s.field_width != 0;
    f.wholeNumber = s.whole_number != 0;
    return f;
}

inline NameSettings<> FromC(const numlet_name_options& o)
{
    NameSettings<> n;
    n.shorteningEnabled = o.shortening_enabled != 0;
    n.hideMiddle = o.always_hide_middle != 0;
    n.ellipsisAtStart = o.ellipsis_at_start;
    n.bySegments = o.by_segments != 0;
    n.hasPrefix = o.has_prefix != 0;
    n.hasSuffix = o.has_suffix != 0;
    n.prefixCount = o.prefix_count;
    n.suffixCount = o.suffix_count;
    n.prefixSeparators = o.prefix_separators;
    n.suffixSeparators = o.suffix_separators;
    return n;
}

inline ObjectPieces<> FromC(const numlet_object& o)
{
    ObjectPieces<> p;
    p.name = o.name;
    p.level1 = o.level1_name;
    p.level2 = o.level2_name;
    p.level3 = o.level3_name;
    p.parent = o.parent_name;
    p.alternative = o.alternative_name;
    p.owner = o.owner_name;
    p.suffix = o.suffix;
    p.hasLevels = o.has_levels != 0;
    p.ownerFirst = o.owner_first != 0;
    p.preferAlternative = o.prefer_alternative != 0;
    return p;
}

} // namespace numlet::hosts

#endif
