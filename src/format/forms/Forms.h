// The writers, one per form: each lays out the digits its FormChoice holds
// (a conversion, or the direct whole number N) into the writer, and calls
// no other form.
#ifndef NUMLET_FORMAT_FORMS_FORMS_H
#define NUMLET_FORMAT_FORMS_FORMS_H

#include "format/FormChoice.h"
#include "numeric/Writer.h"

namespace numlet::forms {

void WriteWholeNumber(numeric::BoundedWriter& out, const FormChoice& c);
void WriteDirectFixed(numeric::BoundedWriter& out, const FormChoice& c);
void WriteFixedDecimals(numeric::BoundedWriter& out, const FormChoice& c);
void WriteFixedPoint(numeric::BoundedWriter& out, const FormChoice& c);
void WriteScientific(numeric::BoundedWriter& out, const FormChoice& c);
void WriteEngineering(numeric::BoundedWriter& out, const FormChoice& c);
void WriteSignificant(numeric::BoundedWriter& out, const FormChoice& c);
void WriteScientificDigits(numeric::BoundedWriter& out, const FormChoice& c);
void WriteEngineeringDigits(numeric::BoundedWriter& out, const FormChoice& c);
void WriteFixedDigits(numeric::BoundedWriter& out, const FormChoice& c);

// Representation 2's layout of `count` digits with `decpt` digits before
// the point: plain up to three zeros past the digits, else "d.ddde-N".
void WriteSignificantText(numeric::BoundedWriter& out, const char* digits, int count, int decpt,
                          bool negative);

// The sign column of the exponent forms.
inline char SignColumn(bool negative) { return negative ? '-' : ' '; }

// The digits of a non-zero conversion up to its last non-zero one.
inline int DigitsShown(const numeric::DecimalDigits& d)
{
    int shown = d.stored;
    while (shown > 1 && d.digit[shown - 1] == '0') --shown;
    return shown;
}

} // namespace numlet::forms

#endif
