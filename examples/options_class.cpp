// A host's column settings as an INumericValueFormatOptions, formatted with
// fNumletNewIntoBuffer into the host's buffer and with fNumlet into the
// library's buffer for the calling thread.
#include <Numlet.h>

#include <cstdio>
#include <limits>
#include <string>

// The library calls the nine getters during the call and keeps no pointer,
// so an object on the stack will do.
class ColumnFormat : public INumericValueFormatOptions {
public:
    explicit ColumnFormat(eRepresentation representation)
        : representation_(representation), precision_(2), digits_(10),
          trailingZeros_(true), alwaysExponent_(false), engineering_(false),
          significant_(false), fieldWidth_(false), wholeNumber_(false)
    {
    }

    ColumnFormat& Precision(int precision) { precision_ = precision; return *this; }
    ColumnFormat& Digits(int digits) { digits_ = digits; return *this; }
    ColumnFormat& TrimZeros() { trailingZeros_ = false; return *this; }
    ColumnFormat& Exponent() { alwaysExponent_ = true; return *this; }
    ColumnFormat& Engineering() { engineering_ = true; return *this; }
    ColumnFormat& Significant() { significant_ = true; return *this; }
    ColumnFormat& FieldWidth() { fieldWidth_ = true; return *this; }
    ColumnFormat& WholeNumbers() { wholeNumber_ = true; return *this; }

    int GetRepresentation() override { return representation_; }
    int GetPrecision() override { return precision_; }
    int GetDigits() override { return digits_; }
    bool ShowTrailingZeros() override { return trailingZeros_; }
    bool AlwaysExponent() override { return alwaysExponent_; }
    bool UseEngineering() override { return engineering_; }
    bool UseSignificantDigits() override { return significant_; }
    bool UseFieldWidth() override { return fieldWidth_; }
    bool UseWholeNumber() override { return wholeNumber_; }

private:
    eRepresentation representation_;
    int precision_;
    int digits_;
    bool trailingZeros_;
    bool alwaysExponent_;
    bool engineering_;
    bool significant_;
    bool fieldWidth_;
    bool wholeNumber_;
};

static void Show(const char* title, ColumnFormat& format, bool noDecimals = false)
{
    const double values[] = {1234.5678, -0.05, 42.0};
    std::printf("%-30s", title);
    for (double value : values) {
        char text[NUMLET_MIN_BUFFER_SIZE];
        if (fNumletNewIntoBuffer(&format, value, text, sizeof text, noDecimals) == NUMLET_BUFFER_ERROR)
            return;
        std::printf("  \"%s\"", text);
    }
    std::printf("\n");
}

int main()
{
    ColumnFormat price(eRepDecimalPlaces);
    Show("decimal places, 2", price);
    Show("the same, no decimals", price, true);

    ColumnFormat aligned(eRepFixedPoint);
    aligned.Precision(1).Digits(9).FieldWidth();
    Show("fixed, 1 decimal, 9 wide", aligned);

    ColumnFormat measured(eRepSignificantDigits);
    measured.Digits(3);
    Show("3 significant digits", measured);

    ColumnFormat engineering(eRepScientific);
    engineering.Precision(3).Significant().Engineering().Exponent().TrimZeros();
    Show("engineering, 3 significant", engineering);

    ColumnFormat whole(eRepDecimalPlaces);
    whole.Precision(3).WholeNumbers().TrimZeros();
    Show("whole numbers, trimmed", whole);

    // fNumlet's text stays valid until this thread calls fNumlet again, so
    // a text that must outlive the next call is copied first. Null means
    // that there is no text.
    const char* text = fNumlet(&engineering, 0.000123);
    const std::string first = text ? text : "";
    const char* second = fNumlet(&engineering, 4.56e7);
    const char* none = fNumlet(&measured, std::numeric_limits<double>::infinity());
    std::printf("fNumlet, engineering            \"%s\"  \"%s\"  %s\n", first.c_str(),
                second ? second : "", none ? none : "(no text)");
    return 0;
}
