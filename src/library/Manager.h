// The per-thread result store of fNumlet: one formatter item per thread
// that has called it, guarded by one recursive lock.
#ifndef NUMLET_LIBRARY_MANAGER_H
#define NUMLET_LIBRARY_MANAGER_H

#include "format/Item.h"
#include "platform/Lock.h"
#include "platform/UnwindFrame.h"

#include <cstdint>
#include <map>

namespace numlet {

class QINumletManager {
public:
    // Holds `lock` for its lifetime, so that every way out of a scope
    // leaves the section. Work that calls the host runs through Call, so
    // that a host's system exception unwinding past it leaves the section
    // too (platform/UnwindFrame.h).
    class QCSProxy {
    public:
        explicit QCSProxy(platform::CriticalSection* section);
        virtual ~QCSProxy();
        QCSProxy(const QCSProxy&) = delete;
        QCSProxy& operator=(const QCSProxy&) = delete;

        // body(argument), under the lock.
        void* Call(void* (*body)(void*), void* argument) { return unwind.Call(body, argument); }

    private:
        // Leaves the section: at the end of the scope or when unwound.
        platform::UnwindFrame unwind;
    };

    QINumletManager();
    // Deletes what `items` still holds and the lock.
    virtual ~QINumletManager();
    QINumletManager(const QINumletManager&) = delete;
    QINumletManager& operator=(const QINumletManager&) = delete;

    // Unload: deletes every item and empties `items`, so that the
    // destructor finds nothing to delete again. Takes no lock.
    void DeleteItems();

    // Keyed by platform::CurrentThreadId(). The manager owns the items; a
    // null item is skipped.
    std::map<std::uint32_t, QINumletItem_c*> items;
    platform::CriticalSection lock;
};

// The library's one manager; it exists from load to unload.
QINumletManager& TheManager();

} // namespace numlet

#endif
