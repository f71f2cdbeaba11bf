/*
 * Internal to the library: hosts neither implement nor call it.
 *
 * The library's own measurers (numlet/FixedPitchMeasurer.h, and
 * numlet/FontMeasurer.h without kerning) give a text the sum of its
 * characters' advances as its width. The name functions ask them for the
 * advances of a text once and add up the widths of its cuts from them,
 * instead of measuring every cut; the widths are those MeasureText gives.
 *
 * This header compiles as C++11.
 */
#ifndef NUMLET_DETAIL_CHARACTERADVANCES_H
#define NUMLET_DETAIL_CHARACTERADVANCES_H

#include "numlet/Export.h"
#include "numlet/TextMeasurer.h"

namespace numlet {
namespace detail {

/** One character of a text: its first byte's index and its advance. */
struct CharacterAdvance {
    int offset;
    int advance;
};

class CharacterAdvances;

#if !defined(_WIN32)

/** A measurer that also gives the advances of a text's characters. Its
    destructor is defined in libnumlet, so that its type information
    exists there alone: the name functions recognise these measurers by
    its address. */
class NUMLET_API CharacterAdvances : public ITextMeasurer {
public:
    /**
     * Writes the characters of the first `byteCount` bytes of `text`, as
     * MeasureText reads them, into `advances` (room for `byteCount`
     * entries) and the sum of their advances into `*sum`, and returns
     * their number. MeasureText gives the clamped sum of their advances for
     * the text and for every piece of it that begins at one of them and
     * ends at the end or at one of them; a character's advance depends on
     * its bytes alone. Returns -1 when the measurer's widths are not such
     * sums. When every character is one byte (the number returned is
     * `byteCount`), the K-th begins at byte K and the offsets may be left
     * unwritten. `*codePage` receives the number of the code page
     * (numlet/CodePage.h) whose characters these are, as the library reads
     * that page's texts, or -1 for characters of another reading.
     */
    virtual int MeasureAdvances(const char* text, int byteCount,
                                CharacterAdvance* advances, long long* sum, int* codePage) = 0;

protected:
    virtual ~CharacterAdvances();
};

#endif

} // namespace detail
} // namespace numlet

#endif
