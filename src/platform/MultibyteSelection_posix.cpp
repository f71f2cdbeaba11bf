// The code-page selection: the library's own, one for the process.
#include "platform/CodePageSelection.h"

#include <atomic>

namespace numlet::platform {
namespace {

// Null until the first selection, which reads as the single-byte page;
// constant-initialised, so it holds before any static constructor runs.
std::atomic<const text::CodePage*> selected{nullptr};

} // namespace

bool SelectCodePage(int number)
{
    const text::CodePage* page = text::FindCodePage(number);
    if (page == nullptr) return false;
    selected.store(page, std::memory_order_release);
    return true;
}

const text::CodePage& SelectedCodePage()
{
    const text::CodePage* page = selected.load(std::memory_order_acquire);
    return page != nullptr ? *page : *text::FindCodePage(0);
}

} // namespace numlet::platform
