// The name exports under a code page the caller gives. The exports of
// Numlet.h pass the page selected at the call; the C functions pass the
// page a call names, so that the selection is neither read nor changed.
#ifndef NUMLET_NAMES_PAGEENTRIES_H
#define NUMLET_NAMES_PAGEENTRIES_H

#include "Numlet.h"

namespace numlet::text {
struct CodePage;
}

namespace numlet::names {

void SplitName(const text::CodePage& page, IShortenNameOptions* options, const char* name,
               char* prefix, char* middle, char* suffix);

const char* ShortenName(const text::CodePage& page, IShortenNameOptions* options,
                        const char* name, HDC hdc, int width, char* out, unsigned size,
                        bool* shortened);

const char* ShortenNameInPlace(const text::CodePage& page, IShortenNameOptions* options,
                               char* name, HDC hdc, int width, bool* shortened);

const char* ExtendName(const text::CodePage& page, IShortenNameObject* object, int flags,
                       char* out, unsigned size, int suffixParam1, int suffixParam2);

} // namespace numlet::names

#endif
