// The code-page selection on Windows: the run-time's multibyte code page,
// which the host and the library share. _setmbcp selects it and _getmbcp
// reads it; the characters are still walked with our own lead-byte tables,
// which agree with the run-time's for the pages we know. A page the host
// selected itself and we do not know (a single-byte page such as 1252, or
// what _setmbcp(0) leaves) is read as the single-byte page.
#include "platform/Multibyte.h"

#include <mbctype.h>

namespace numlet::platform {

bool SelectCodePage(int number)
{
    return FindCodePage(number) != nullptr && _setmbcp(number) == 0;
}

const CodePage& SelectedCodePage()
{
    const CodePage* page = FindCodePage(_getmbcp());
    return page != nullptr ? *page : *FindCodePage(0);
}

} // namespace numlet::platform
