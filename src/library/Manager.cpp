#include "library/Manager.h"

namespace numlet {

QINumletManager::QCSProxy::QCSProxy(platform::CriticalSection* section)
    : section(section)
{
    platform::EnterCriticalSection(section);
}

QINumletManager::QCSProxy::~QCSProxy()
{
    platform::LeaveCriticalSection(section);
}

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
