#include "format/Pipeline.h"

#include "format/FixedText.h"
#include "format/forms/Forms.h"
#include "numeric/Writer.h"

namespace numlet {

static_assert(forms::kSignificantTextRoom <= NUMLET_MIN_BUFFER_SIZE,
              "representation 2's text area fits every buffer");

FormattedText WriteForm(char* text, std::uint32_t capacity, const FormChoice& c)
{
    if (c.form == Form::kNone) return {false, 0};
    if (c.form == Form::kDirectFixed) {
        const std::size_t n = forms::WriteDirectFixedText(text, capacity, c.direct);
        return {true, c.trim ? TrimZeros(text, n, true) : n};
    }
    numeric::BoundedWriter out(text, capacity);
    switch (c.form) {
    case Form::kNone: return {false, 0};
    case Form::kEmpty: break;
    case Form::kWholeNumber: forms::WriteWholeNumber(out, c); break;
    case Form::kDirectFixed: break;
    case Form::kFixedDecimals: forms::WriteFixedDecimals(out, c); break;
    case Form::kFixedPoint: forms::WriteFixedPoint(out, c); break;
    case Form::kScientific: forms::WriteScientific(out, c); break;
    case Form::kEngineering: forms::WriteEngineering(out, c); break;
    case Form::kSignificant: forms::WriteSignificant(out, c); break;
    case Form::kScientificDigits: forms::WriteScientificDigits(out, c); break;
    case Form::kEngineeringDigits: forms::WriteEngineeringDigits(out, c); break;
    case Form::kFixedDigits: forms::WriteFixedDigits(out, c); break;
    }
    std::size_t length = out.Finish();
    if (c.trim) length = TrimZeros(text, length, true);
    return {true, length};
}

FormattedText FormatText(char* text, std::uint32_t capacity, double value, const FormatSettings& s)
{
    if (s.representation != eRepSignificantDigits) {
        return WriteForm(text, capacity, ChooseForm(value, s, capacity));
    }
    // Representation 2 is one form, whose text always fits the area
    // (kSignificantTextRoom): straight to its writer.
    const int count = SignificantCount(value, s.significantDigits);
    if (count == 0) return {false, 0};
    std::size_t length = forms::WriteSignificantValue(text, value, count);
    // A whole number is written without its point.
    if (s.wholeNumber && length == 2 && text[0] == '0' && text[1] == '.') {
        text[1] = '\0';
        length = 1;
    }
    return {true, length};
}

} // namespace numlet
