// The code-page selection on Windows: the run-time's multibyte code page,
// which the host and the library share (platform/RunTimeSelection.h).
// _setmbcp selects it and _getmbcp reads it; the characters are still
// walked with our own tables, which agree with the run-time's for the
// pages we know. A page the host selected itself and we do not know (a
// single-byte page such as 1252, or what _setmbcp(0) leaves) is read as
// the single-byte page.
#include "platform/RunTimeSelection.h"

#include <mbctype.h>

namespace numlet::platform {
namespace {

int SetRunTimePage(int number) { return _setmbcp(number); }
int GetRunTimePage() { return _getmbcp(); }

using Selection = RunTimeSelection<SetRunTimePage, GetRunTimePage>;

} // namespace

bool SelectCodePage(int number)
{
    return Selection::Select(number);
}

const text::CodePage& SelectedCodePage()
{
    return Selection::Selected();
}

} // namespace numlet::platform
