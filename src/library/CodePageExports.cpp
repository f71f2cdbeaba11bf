// The code-page selection's exports (numlet/CodePage.h).
#include "numlet/CodePage.h"
#include "platform/CodePageSelection.h"

int SetMultibyteCodePage(int codePage)
{
    // Turns the selection's success into a status: 0 when accepted, NUMLET_CODE_PAGE_ERROR when
    // not.
    return numlet::platform::SelectCodePage(codePage) ? 0 : NUMLET_CODE_PAGE_ERROR;
}

int GetMultibyteCodePage()
{
    return numlet::platform::SelectedCodePage().number;
}
