// The code-page selection, one for the process (MultibyteSelection_*.cpp:
// the library's own, or on Windows the run-time's multibyte code page).
#ifndef NUMLET_PLATFORM_CODEPAGESELECTION_H
#define NUMLET_PLATFORM_CODEPAGESELECTION_H

#include "text/Multibyte.h"

namespace numlet::platform {

// Selects a code page by number; false, with the selection kept, for one
// we do not know.
bool SelectCodePage(int number);
// The selected code page (the single-byte one until another is selected).
// Code pages are never freed, so the reference stays valid.
const text::CodePage& SelectedCodePage();

} // namespace numlet::platform

#endif
