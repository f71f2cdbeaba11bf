// The formatter, one way: settings -> form choice (with the digits) ->
// the form's writer -> trailing zeros.
#ifndef NUMLET_FORMAT_PIPELINE_H
#define NUMLET_FORMAT_PIPELINE_H

#include "format/FormChoice.h"
#include "format/Settings.h"

#include <cstddef>
#include <cstdint>

namespace numlet {

struct FormattedText {
    bool written;       // false: no text (the text area is untouched)
    std::size_t length; // of the terminated text at the start of the area
};

// Writes the chosen form into `text` (`capacity` bytes, at least
// NUMLET_MIN_BUFFER_SIZE): never past `capacity`, a longer text cut to
// capacity - 1 characters.
FormattedText WriteForm(char* text, std::uint32_t capacity, const FormChoice& choice);

// The whole call: the choice for `value` under `settings`, then its writer.
FormattedText FormatText(char* text, std::uint32_t capacity, double value,
                         const FormatSettings& settings);

} // namespace numlet

#endif
