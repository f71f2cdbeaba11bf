/*
 * Carries a value from settings to finished text. FormatText has the form chosen, and WriteForm
 * then dispatches on it: two forms are written straight into the buffer, the others through a
 * bounded writer in WriteBoundedForm. Trailing zeros come off last, once the text is terminated
 * and its length known.
 */
#include "format/Pipeline.h"

#include "format/FixedText.h"
#include "format/forms/Forms.h"
#include "numeric/Writer.h"

namespace numlet {

// WriteSignificantValue is given no capacity, so this minimum is its only guard against running
// past the buffer.
static_assert(forms::kSignificantTextRoom <= NUMLET_MIN_BUFFER_SIZE,
              "representation 2's text area fits every buffer");

namespace {

// The forms that write through the bounded writer, out of line, so that the
// ones written straight into the text need no saved registers.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
FormattedText WriteBoundedForm(char* text, std::uint32_t capacity, const FormChoice& c)
{
    numeric::BoundedWriter out(text, capacity);
    switch (c.form) {
    case Form::kNone: return {false, 0};
    // Nothing is written, yet Finish still runs, so the result is an empty text that counts as
    // written, unlike kNone.
    case Form::kEmpty: break;
    case Form::kWholeNumber: forms::WriteWholeNumber(out, c); break;
    case Form::kDirectFixed: break;
    case Form::kFixedDecimals: forms::WriteFixedDecimals(out, c); break;
    case Form::kFixedPoint: forms::WriteFixedPoint(out, c); break;
    case Form::kScientific: forms::WriteScientific(out, c); break;
    case Form::kEngineering: forms::WriteEngineering(out, c); break;
    case Form::kSignificant: break; // WriteForm writes it, as kDirectFixed
    case Form::kScientificDigits: forms::WriteScientificDigits(out, c); break;
    case Form::kEngineeringDigits: forms::WriteEngineeringDigits(out, c); break;
    case Form::kFixedDigits: forms::WriteFixedDigits(out, c); break;
    }
    std::size_t length = out.Finish();
    // Requiring a point keeps the zeros of a whole number: 100 stays 100, whereas 1.500 becomes
    // 1.5.
    if (c.trim) length = TrimZeros(text, length, true);
    return {true, length};
}

} // namespace

FormattedText WriteForm(char* text, std::uint32_t capacity, const FormChoice& c)
{
    switch (c.form) {
    case Form::kNone: return {false, 0};
    case Form::kDirectFixed: {
        const std::size_t n = forms::WriteDirectFixedText(text, capacity, c.direct);
        return {true, c.trim ? TrimZeros(text, n, true) : n};
    }
    case Form::kSignificant:
        // Representation 2's text always fits the area (kSignificantTextRoom).
        return {true, forms::WriteSignificantValue(text, c.value, c.places, c.pointWithoutDigits)};
    default:
        return WriteBoundedForm(text, capacity, c);
    }
}

FormattedText FormatText(char* text, std::uint32_t capacity, double value, const FormatSettings& s)
{
    // The choice sees capacity as well, since it is made before anything is written.
    return WriteForm(text, capacity, ChooseForm(value, s, capacity));
}

} // namespace numlet
