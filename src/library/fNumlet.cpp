// fNumlet: formats into the calling thread's item of the store and returns
// the text, which stays valid until the thread's next call.
#include "format/CallerModeOptions.h"
#include "library/Manager.h"
#include "platform/FloatingPoint.h"

#include <memory>

using numlet::QINumletItem_c;
using numlet::QINumletManager;

namespace {

struct FormatCall {
    QINumletItem_c* item;
    INumericValueFormatOptions* options;
    double value;
};

void* Format(void* argument)
{
    const auto* call = static_cast<const FormatCall*>(argument);
    return call->item->FormatWithOptions(call->options, call->value, false);
}

} // namespace

char* fNumlet(INumericValueFormatOptions* options, double value)
{
    numlet::platform::RoundToNearestScope roundToNearest;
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
    // The host's getters run in the caller's floating-point mode, and
    // through the guard, so that an exception of the system's that a getter
    // raises and its caller catches leaves the lock too.
    numlet::CallerModeOptions callerMode(options, roundToNearest);
    FormatCall call{entry->second, callerMode.Options(), value};
    return static_cast<char*>(guard.Call(&Format, &call));
}
