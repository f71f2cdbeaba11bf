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
// std::string or std::optional<std::string> (null when absent).
#ifndef NUMLET_HOSTS_PLAINHOSTS_H
#define NUMLET_HOSTS_PLAINHOSTS_H

#include "Numlet.h"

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

// A settings struct with its observer: Call(getter) tells the observer and
// returns the fields to answer from.
template <typename Settings, typename Observer>
class Observed : public Settings, public Observer {
public:
    Observed() = default;
    explicit Observed(const Settings& settings) : Settings(settings) {}

protected:
    Settings& Call(const char* getter)
    {
        Settings& settings = *this;
        this->Called(getter, settings);
        return settings;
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
class BasicFormatHost : public INumericValueFormatOptions,
                        public Observed<FormatSettings, Observer> {
public:
    BasicFormatHost() = default;
    explicit BasicFormatHost(const FormatSettings& settings)
        : Observed<FormatSettings, Observer>(settings)
    {
    }
    virtual ~BasicFormatHost() = default;

    int GetRepresentation() override { return this->Call("GetRepresentation").representation; }
    int GetPrecision() override { return this->Call("GetPrecision").precision; }
    int GetDigits() override { return this->Call("GetDigits").digits; }
    bool ShowTrailingZeros() override { return !this->Call("ShowTrailingZeros").trimZeros; }
    bool AlwaysExponent() override { return this->Call("AlwaysExponent").alwaysExponent; }
    bool UseEngineering() override { return this->Call("UseEngineering").engineering; }
    bool UseSignificantDigits() override { return this->Call("UseSignificantDigits").significant; }
    bool UseFieldWidth() override { return this->Call("UseFieldWidth").fieldWidth; }
    bool UseWholeNumber() override { return this->Call("UseWholeNumber").wholeNumber; }
};

using FormatHost = BasicFormatHost<>;

// The FormatFlags bits of fNumletIntoBuffer for the same switches.
inline unsigned long FlagsOf(const FormatSettings& s)
{
    return (s.trimZeros ? FMT_TRIM_ZEROS : 0ul) | (s.wholeNumber ? FMT_WHOLE_NUMBER : 0ul) |
           (s.fieldWidth ? FMT_FIELD_WIDTH : 0ul) | (s.alwaysExponent ? FMT_ALWAYS_EXPONENT : 0ul) |
           (s.significant ? FMT_SIGNIFICANT : 0ul) | (s.engineering ? FMT_ENGINEERING : 0ul);
}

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
    Text prefixSeparators = Text(".");
    Text suffixSeparators = Text(".");
};

template <typename Text = const char*, typename Observer = Unobserved>
class BasicNameHost : public IShortenNameOptions, public Observed<NameSettings<Text>, Observer> {
public:
    using Settings = NameSettings<Text>;

    BasicNameHost() = default;
    explicit BasicNameHost(const Settings& settings) : Observed<Settings, Observer>(settings) {}
    virtual ~BasicNameHost() = default;

    void Reserved0() override { this->Call("Reserved0"); }
    void Reserved1() override { this->Call("Reserved1"); }
    bool IsShorteningEnabled() override { return this->Call("IsShorteningEnabled").shorteningEnabled; }
    bool AlwaysHideMiddle() override { return this->Call("AlwaysHideMiddle").hideMiddle; }
    int GetEllipsisAtStart() override { return this->Call("GetEllipsisAtStart").ellipsisAtStart; }
    bool ShortenBySegments() override { return this->Call("ShortenBySegments").bySegments; }
    bool HasPrefix() override { return this->Call("HasPrefix").hasPrefix; }
    bool HasSuffix() override { return this->Call("HasSuffix").hasSuffix; }
    int GetPrefixCount() override { return this->Call("GetPrefixCount").prefixCount; }
    int GetSuffixCount() override { return this->Call("GetSuffixCount").suffixCount; }
    const char* GetPrefixSeparators() override
    {
        return TextOf(this->Call("GetPrefixSeparators").prefixSeparators);
    }
    const char* GetSuffixSeparators() override
    {
        return TextOf(this->Call("GetSuffixSeparators").suffixSeparators);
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
                        public Observed<ObjectPieces<Text>, Observer> {
public:
    using Pieces = ObjectPieces<Text>;

    BasicObjectHost() = default;
    explicit BasicObjectHost(const Pieces& pieces) : Observed<Pieces, Observer>(pieces) {}
    virtual ~BasicObjectHost() = default;

    IShortenNameStyle* GetNameStyle() override
    {
        this->Call("GetNameStyle");
        return this;
    }
    const char* GetName() override { return TextOf(this->Call("GetName").name); }
    const char* GetLevel2Name() override { return TextOf(this->Call("GetLevel2Name").level2); }
    const char* GetParentName() override { return TextOf(this->Call("GetParentName").parent); }
    const char* GetLevel1Name() override { return TextOf(this->Call("GetLevel1Name").level1); }
    const char* GetLevel3Name() override { return TextOf(this->Call("GetLevel3Name").level3); }
    const char* GetAlternativeName() override
    {
        return TextOf(this->Call("GetAlternativeName").alternative);
    }
    const char* GetOwnerName() override { return TextOf(this->Call("GetOwnerName").owner); }
    const char* GetSuffix(int, int) override { return TextOf(this->Call("GetSuffix").suffix); }
    bool HasLevels() override { return this->Call("HasLevels").hasLevels; }
    bool IsOwnerFirst() override { return this->Call("IsOwnerFirst").ownerFirst; }
    bool PreferAlternativeName() override
    {
        return this->Call("PreferAlternativeName").preferAlternative;
    }
};

using ObjectHost = BasicObjectHost<>;

} // namespace numlet::hosts

#endif
