// A host options object that answers from fields and records the order in
// which the library calls its getters.
#ifndef NUMLET_TESTS_FORMAT_RECORDINGOPTIONS_H
#define NUMLET_TESTS_FORMAT_RECORDINGOPTIONS_H

#include "Numlet.h"

#include <string>
#include <vector>

struct RecordingOptions : INumericValueFormatOptions {
    int representation = eRepDecimalPlaces;
    int precision = 2;
    int digits = 10;
    bool showZeros = true;
    bool alwaysExponent = false;
    bool engineering = false;
    bool significant = false;
    bool fieldWidth = false;
    bool wholeNumber = false;
    std::vector<std::string> calls;

    int GetRepresentation() override { return Record("GetRepresentation", representation); }
    int GetPrecision() override { return Record("GetPrecision", precision); }
    int GetDigits() override { return Record("GetDigits", digits); }
    bool ShowTrailingZeros() override { return Record("ShowTrailingZeros", showZeros); }
    bool AlwaysExponent() override { return Record("AlwaysExponent", alwaysExponent); }
    bool UseEngineering() override { return Record("UseEngineering", engineering); }
    bool UseSignificantDigits() override { return Record("UseSignificantDigits", significant); }
    bool UseFieldWidth() override { return Record("UseFieldWidth", fieldWidth); }
    bool UseWholeNumber() override { return Record("UseWholeNumber", wholeNumber); }

    template <typename T>
    T Record(const char* name, T answer)
    {
        calls.push_back(name);
        return answer;
    }
};

#endif
