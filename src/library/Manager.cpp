/*
 * Ties the store's lock to scopes and frees its items. A guard enters the section and links a
 * handler that leaves it, run at the scope's end or by an unwind.
 */
#include "library/Manager.h"

namespace numlet {

namespace {

void LeaveOnUnwind(void* section)
{
    platform::LeaveCriticalSection(static_cast<platform::CriticalSection*>(section));
}

} // namespace

QINumletManager::QCSProxy::QCSProxy(platform::CriticalSection* section)
{
    platform::EnterCriticalSection(section);
    // Linked only after entering, so the handler never leaves a section not yet entered.
    unwind.Link(&LeaveOnUnwind, section);
}

// Leaves the section, unless a system exception has unwound past the lock.
QINumletManager::QCSProxy::~QCSProxy() { unwind.Finish(); }

QINumletManager::QINumletManager()
{
    platform::InitializeCriticalSection(&lock);
}

QINumletManager::~QINumletManager()
{
    for (auto& entry : items) delete entry.second;
    platform::DeleteCriticalSection(&lock);
}

void QINumletManager::DeleteItems()
{
    for (auto& entry : items) delete entry.second;
    items.clear();
}

} // namespace numlet
