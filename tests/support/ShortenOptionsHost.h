// A host implementation of IShortenNameOptions with settable answers that
// records the getters called, in order.
#ifndef NUMLET_TESTS_SHORTENOPTIONSHOST_H
#define NUMLET_TESTS_SHORTENOPTIONSHOST_H

#include "Numlet.h"

#include <string>
#include <vector>

struct ShortenOptionsHost final : IShortenNameOptions {
    bool enabled = true;
    bool hideMiddle = false;
    int ellipsisAtStart = 0;
    bool bySegments = false;
    bool hasPrefix = true;
    bool hasSuffix = true;
    int prefixCount = 1;
    int suffixCount = 1;
    const char* prefixSeparators = ".";
    const char* suffixSeparators = ".";
    std::vector<std::string> calls;

    void Reserved0() override { calls.push_back("Reserved0"); }
    void Reserved1() override { calls.push_back("Reserved1"); }
    bool IsShorteningEnabled() override { return Record("IsShorteningEnabled", enabled); }
    bool AlwaysHideMiddle() override { return Record("AlwaysHideMiddle", hideMiddle); }
    int GetEllipsisAtStart() override { return Record("GetEllipsisAtStart", ellipsisAtStart); }
    bool ShortenBySegments() override { return Record("ShortenBySegments", bySegments); }
    bool HasPrefix() override { return Record("HasPrefix", hasPrefix); }
    bool HasSuffix() override { return Record("HasSuffix", hasSuffix); }
    int GetPrefixCount() override { return Record("GetPrefixCount", prefixCount); }
    int GetSuffixCount() override { return Record("GetSuffixCount", suffixCount); }
    const char* GetPrefixSeparators() override { return Record("GetPrefixSeparators", prefixSeparators); }
    const char* GetSuffixSeparators() override { return Record("GetSuffixSeparators", suffixSeparators); }

private:
    template <typename T>
    T Record(const char* getter, T answer)
    {
        calls.push_back(getter);
        return answer;
    }
};

#endif
