// The code-page selection shared with a run-time that keeps its own
// multibyte code page (Windows: _setmbcp and _getmbcp), given as the two
// functions. The run-time's page is the selection; a page we do not know
// reads as the single-byte page.
//
// UTF-8 where the run-time refuses 65001: the library's own selection,
// held as the run-time page it found then. It lasts while the run-time
// still reports that page; once the run-time's page changes (the host's
// own selection), the run-time's page holds again.
#ifndef NUMLET_PLATFORM_RUNTIMESELECTION_H
#define NUMLET_PLATFORM_RUNTIMESELECTION_H

#include "platform/CodePageSelection.h"

#include <atomic>
#include <climits>

namespace numlet::platform {

template <int (*SetRunTimePage)(int), int (*GetRunTimePage)()>
class RunTimeSelection {
public:
    static bool Select(int number)
    {
        if (text::FindCodePage(number) == nullptr) return false;
        if (SetRunTimePage(number) == 0) {
            ownUtf8Over.store(kNoOwnUtf8, std::memory_order_release);
            return true;
        }
        if (number != text::kUtf8CodePage) return false;
        ownUtf8Over.store(GetRunTimePage(), std::memory_order_release);
        return true;
    }

    static const text::CodePage& Selected()
    {
        const int runTime = GetRunTimePage();
        const int over = ownUtf8Over.load(std::memory_order_acquire);
        if (over != kNoOwnUtf8) {
            if (over == runTime) return *text::FindCodePage(text::kUtf8CodePage);
            // The host selected another page since. A failed exchange means
            // another thread changed the selection meanwhile; its page is
            // read below or on the next call.
            int expected = over;
            ownUtf8Over.compare_exchange_strong(expected, kNoOwnUtf8, std::memory_order_acq_rel);
        }
        const text::CodePage* page = text::FindCodePage(runTime);
        return page != nullptr ? *page : *text::FindCodePage(0);
    }

private:
    static constexpr int kNoOwnUtf8 = INT_MIN;
    // The run-time page under the library's own UTF-8 selection, or
    // kNoOwnUtf8.
    static inline std::atomic<int> ownUtf8Over{kNoOwnUtf8};
};

} // namespace numlet::platform

#endif
