// fNumlet: formats into the calling thread's item of the store and returns
// the text, which stays valid until the thread's next call.
#include "library/Manager.h"

#include <memory>

using numlet::QINumletItem_c;
using numlet::QINumletManager;

char* fNumlet(INumericValueFormatOptions* options, double value)
{
    QINumletManager& manager = numlet::TheManager();
    // The whole call, the host's getters included, runs under the lock.
    QINumletManager::QCSProxy guard(&manager.lock);

    const std::uint32_t thread = numlet::platform::CurrentThreadId();
    auto entry = manager.items.find(thread);
    if (entry == manager.items.end()) {
        // An item of the store owns its 352-byte text, made on first use,
        // and no call changes that. It is owned by the map only once its
        // entry exists, so a failed insertion does not leak it.
        std::unique_ptr<QINumletItem_c> made(
            new QINumletItem_c(nullptr, NUMLET_MIN_BUFFER_SIZE, true));
        entry = manager.items.emplace(thread, made.get()).first;
        made.release();
    }
    return entry->second->FormatWithOptions(options, value, false);
}
