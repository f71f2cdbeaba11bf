// Two host interfaces as the Microsoft-ABI hosts implement them: settings
// from a row of plain values, and every getter call logged by one letter.
// No system header, like the hosts.
#ifndef NUMLET_TESTS_HOST_INTERFACES_H
#define NUMLET_TESTS_HOST_INTERFACES_H

#include "Numlet.h"

// The getters called, one letter each, in order.
class CallLog {
public:
    void Add(char letter)
    {
        if (used_ < sizeof letters_ - 1) letters_[used_++] = letter;
        letters_[used_] = '\0';
    }
    const char* Take()
    {
        used_ = 0;
        return letters_;
    }

private:
    char letters_[64] = {};
    unsigned used_ = 0;
};

inline CallLog calls;

struct Format {
    int representation, precision, digits;
    bool trailingZeros, alwaysExponent, engineering, significant, fieldWidth, wholeNumber;
};

// Letters: R representation, P precision, D digits, T trailing zeros,
// A always exponent, E engineering, S significant, F field width,
// W whole number.
class OptionsHost : public INumericValueFormatOptions {
public:
    explicit OptionsHost(const Format& f) : f_(f) {}
    int GetRepresentation() override { return calls.Add('R'), f_.representation; }
    int GetPrecision() override { return calls.Add('P'), f_.precision; }
    int GetDigits() override { return calls.Add('D'), f_.digits; }
    bool ShowTrailingZeros() override { return calls.Add('T'), f_.trailingZeros; }
    bool AlwaysExponent() override { return calls.Add('A'), f_.alwaysExponent; }
    bool UseEngineering() override { return calls.Add('E'), f_.engineering; }
    bool UseSignificantDigits() override { return calls.Add('S'), f_.significant; }
    bool UseFieldWidth() override { return calls.Add('F'), f_.fieldWidth; }
    bool UseWholeNumber() override { return calls.Add('W'), f_.wholeNumber; }

private:
    Format f_;
};

struct Names {
    bool enabled, hideMiddle;
    int ellipsisAtStart;
    bool bySegments, hasPrefix, hasSuffix;
    int prefixCount, suffixCount;
    const char* prefixSeparators;
    const char* suffixSeparators;
};

// Letters: e enabled, h hide middle, s ellipsis at start, g segments,
// p has prefix, x has suffix, c and k the counts, a and b the separators.
class NamesHost final : public IShortenNameOptions {
public:
    explicit NamesHost(const Names& n) : n_(n) {}
    bool IsShorteningEnabled() override { return calls.Add('e'), n_.enabled; }
    bool AlwaysHideMiddle() override { return calls.Add('h'), n_.hideMiddle; }
    int GetEllipsisAtStart() override { return calls.Add('s'), n_.ellipsisAtStart; }
    bool ShortenBySegments() override { return calls.Add('g'), n_.bySegments; }
    bool HasPrefix() override { return calls.Add('p'), n_.hasPrefix; }
    bool HasSuffix() override { return calls.Add('x'), n_.hasSuffix; }
    int GetPrefixCount() override { return calls.Add('c'), n_.prefixCount; }
    int GetSuffixCount() override { return calls.Add('k'), n_.suffixCount; }
    const char* GetPrefixSeparators() override { return calls.Add('a'), n_.prefixSeparators; }
    const char* GetSuffixSeparators() override { return calls.Add('b'), n_.suffixSeparators; }

private:
    Names n_;
};

#endif
