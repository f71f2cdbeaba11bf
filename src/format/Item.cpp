/*
 * Turns a double into text inside the item's own buffer. The virtual entry points derive settings
 * from host options or from flags and pass through Format, which allocates missing blocks first.
 * The routines for single representations build their settings here and call Run directly, so they
 * need text to be in place already. Both paths meet in Run, which hands the work to the pipeline
 * and records the length. Returned pointers are text itself, so the next successful call on the
 * same item overwrites the earlier result.
 */
#include "format/Item.h"

#include "format/FixedText.h"
#include "format/Pipeline.h"
#include "format/Rounding.h"
#include "format/forms/Forms.h"
#include "numeric/Writer.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace numlet {
namespace {

// The settings a routine's own arguments stand for.
FormatSettings RoutineSettings(int representation, int precision, int digits, bool trim)
{
    // The empty braces initialise the whole struct, so each routine sets only the switches it
    // wants and none is left indeterminate.
    FormatSettings s{};
    s.representation = representation;
    s.precision = precision;
    s.digits = digits;
    s.trim = trim;
    return s;
}

} // namespace

char* QINumletItem_c::AllocateBlock(std::size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<char*>(block);
}

QINumletItem_c::~QINumletItem_c()
{
    // Only text can belong to the caller. Format allocates scratch itself, so it is freed
    // regardless of ownsText; freeing a null pointer does nothing.
    if (ownsText) std::free(text);
    std::free(scratch);
    text = nullptr;
    scratch = nullptr;
}

char* QINumletItem_c::FormatWithOptions(INumericValueFormatOptions* options,
                                        double value, bool noDecimals)
{
    return Format(value, SettingsFromOptions(options, noDecimals));
}

int QINumletItem_c::FormatToPointer(char** out, double value,
                                    int representation, int precision,
                                    int digits, unsigned long flags)
{
    // Checked before formatting, so a null out leaves text and length as they were. When
    // formatting yields no text the return is still 0, and the caller sees null in *out.
    if (out == nullptr) return -1;
    *out = FormatWithSettings(value, representation, precision, digits, flags);
    return 0;
}

char* QINumletItem_c::FormatWithSettings(double value, int representation,
                                         int precision, int digits,
                                         unsigned long flags)
{
    return Format(value, SettingsFromFlags(representation, precision, digits, flags));
}

char* QINumletItem_c::Format(double value, const FormatSettings& s)
{
    // Allocation waits for the first call and happens once. If the scratch allocation below
    // throws, text stays with the item and is reused by a later call or freed by the destructor.
    if (ownsText && text == nullptr) text = AllocateBlock(capacity);
    // Widening capacity before adding 1 keeps the sum from wrapping to 0 at the largest 32-bit
    // capacity where size_t is 64 bits.
    if (scratch == nullptr) scratch = AllocateBlock(std::size_t{capacity} + 1);
    return Run(value, s) ? text : nullptr;
}

bool QINumletItem_c::Run(double value, const FormatSettings& s)
{
    const FormattedText result = FormatText(text, capacity, value, s);
    // Without a text, length keeps describing the previous one, which is still in the buffer.
    if (result.written) length = static_cast<std::uint32_t>(result.length);
    return result.written;
}

double QINumletItem_c::RoundToDecimals(int decimals, double value)
{
    // Halves go away from zero: 0.25 at 1 decimal scales to 2.5, becomes 3 and returns as 0.3,
    // while -0.25 gives -0.3.
    return RoundDecimals(decimals, value).value;
}

void QINumletItem_c::TrimTrailingZeros(char* text, bool requirePoint)
{
    // Measuring needs a terminated text. The new length is dropped, so callers that track it use
    // the overload below.
    TrimZeros(text, std::strlen(text), requirePoint);
}

std::size_t QINumletItem_c::TrimTrailingZeros(char* text, std::size_t textLength,
                                              bool requirePoint)
{
    return TrimZeros(text, textLength, requirePoint);
}

bool QINumletItem_c::TryWholeNumber(int decimals, bool trim, bool noBlank, double value)
{
    FormChoice choice;
    // On refusal neither text nor length has changed, so another form can still be tried; choice
    // is read only after success. The character passed is the lead: a blank, or NUL for none.
    if (!ChooseWholeNumber(value, decimals, trim, noBlank ? '\0' : ' ', &choice)) return false;
    length = static_cast<std::uint32_t>(WriteForm(text, capacity, choice).length);
    return true;
}

void QINumletItem_c::FormatDecimalPlaces(double value, int precision,
                                         int digits, bool trim,
                                         bool wholeNumber)
{
    FormatSettings s = RoutineSettings(eRepDecimalPlaces, precision, digits, trim);
    s.wholeNumber = wholeNumber;
    // The result of Run is dropped, so a value without a text shows only in that text and length
    // stay unchanged.
    Run(value, s);
}

void QINumletItem_c::FormatFixedPoint(double value, int precision, int digits,
                                      bool trim, bool wholeNumber,
                                      bool fieldWidth)
{
    FormatSettings s = RoutineSettings(eRepFixedPoint, precision, digits, trim);
    s.wholeNumber = wholeNumber;
    s.fieldWidth = fieldWidth;
    Run(value, s);
}

void QINumletItem_c::FormatScientific(double value, int precision, int digits,
                                      bool trim)
{
    FormatSettings s = RoutineSettings(eRepScientific, precision, digits, trim);
    // This is what separates the routine from FormatAutoDecimals, which uses the same
    // representation but leaves the exponent optional.
    s.alwaysExponent = true;
    Run(value, s);
}

char* QINumletItem_c::FormatSignificant(int count, double value)
{
    FormatSettings s = RoutineSettings(eRepSignificantDigits, 0, 0, false);
    // The count has its own field here, unlike the digit-based exponent routines, which carry
    // theirs in precision.
    s.significantDigits = count;
    return Run(value, s) ? text : nullptr;
}

char* QINumletItem_c::PlaceDecimalPoint(int decpt, int digitCount, bool negative)
{
    // The digits are in `scratch`; the text goes to the start of `text`.
    numeric::BoundedWriter out(text, capacity);
    // This bypasses Run and the form choice, so the digits must already be in scratch, and length
    // has to be set here.
    forms::WriteSignificantText(out, scratch, digitCount, decpt, negative);
    length = static_cast<std::uint32_t>(out.Finish());
    return text;
}

void QINumletItem_c::FormatEngineering(double value, int precision,
                                       int digits, bool trim)
{
    FormatSettings s = RoutineSettings(eRepScientific, precision, digits, trim);
    s.alwaysExponent = true;
    s.engineering = true;
    Run(value, s);
}

void QINumletItem_c::FormatScientificDigits(double value, int count,
                                            int digits, bool trim)
{
    FormatSettings s = RoutineSettings(eRepScientific, count, digits, trim);
    s.alwaysExponent = true;
    // Marks the count, passed in the precision slot, as significant digits rather than decimal
    // places.
    s.significant = true;
    Run(value, s);
}

void QINumletItem_c::FormatEngineeringDigits(double value, int count,
                                             int digits, bool trim)
{
    FormatSettings s = RoutineSettings(eRepScientific, count, digits, trim);
    s.alwaysExponent = true;
    s.significant = true;
    s.engineering = true;
    Run(value, s);
}

void QINumletItem_c::FormatAutoDecimals(double value, int precision,
                                        int digits, bool trim,
                                        bool wholeNumber, bool engineering,
                                        bool forceFixed)
{
    FormatSettings s = RoutineSettings(eRepScientific, precision, digits, trim);
    s.wholeNumber = wholeNumber;
    s.engineering = engineering;
    // The representation stays scientific even when a fixed form is forced; this switch alone
    // carries the request to the form choice.
    s.fixedOnly = forceFixed;
    Run(value, s);
}

void QINumletItem_c::FormatAutoDigits(double value, int count, int digits,
                                      bool trim, bool engineering,
                                      bool forceFixed)
{
    FormatSettings s = RoutineSettings(eRepScientific, count, digits, trim);
    s.significant = true;
    s.engineering = engineering;
    s.fixedOnly = forceFixed;
    Run(value, s);
}

} // namespace numlet
