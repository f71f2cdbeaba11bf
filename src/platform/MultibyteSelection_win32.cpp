// The code-page selection on Windows: the run-time's multibyte code page,
// which the host and the library share. _setmbcp selects it and _getmbcp
// reads it; the characters are still walked with our own tables, which
// agree with the run-time's for the pages we know. A page the host
// selected itself and we do not know (a single-byte page such as 1252, or
// what _setmbcp(0) leaves) is read as the single-byte page.
//
// UTF-8 where the run-time refuses 65001: the library's own selection,
// held as the run-time page it found then; it lasts while _getmbcp still
// reports that page (numlet/CodePage.h).
#include "platform/Multibyte.h"

#include <mbctype.h>

#include <atomic>
#include <climits>

namespace numlet::platform {
namespace {

constexpr int kNoOwnUtf8 = INT_MIN;

// The run-time page under the library's own UTF-8 selection, or kNoOwnUtf8.
std::atomic<int> ownUtf8Over{kNoOwnUtf8};

} // namespace

bool SelectCodePage(int number)
{
    if (FindCodePage(number) == nullptr) return false;
    if (_setmbcp(number) == 0) {
        ownUtf8Over.store(kNoOwnUtf8, std::memory_order_release);
        return true;
    }
    if (number != kUtf8CodePage) return false;
    ownUtf8Over.store(_getmbcp(), std::memory_order_release);
    return true;
}

const CodePage& SelectedCodePage()
{
    const int runTime = _getmbcp();
    const int over = ownUtf8Over.load(std::memory_order_acquire);
    if (over != kNoOwnUtf8) {
        if (over == runTime) return *FindCodePage(kUtf8CodePage);
        // The host selected another page since: the run-time's page holds
        // again. A failed exchange means another thread changed the
        // selection meanwhile; its page is read below or next time.
        int expected = over;
        ownUtf8Over.compare_exchange_strong(expected, kNoOwnUtf8, std::memory_order_acq_rel);
    }
    const CodePage* page = FindCodePage(runTime);
    return page != nullptr ? *page : *FindCodePage(0);
}

} // namespace numlet::platform
