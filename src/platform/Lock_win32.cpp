/*
 * Passes the lock and thread-id functions straight to Win32; the leading :: names the system's
 * function apart from its namesake in this namespace.
 */
#include "platform/Lock.h"

namespace numlet::platform {

// A Win32 critical section is recursive by itself.

void InitializeCriticalSection(CriticalSection* section)
{
    ::InitializeCriticalSection(&section->section);
}

void EnterCriticalSection(CriticalSection* section)
{
    ::EnterCriticalSection(&section->section);
}

void LeaveCriticalSection(CriticalSection* section)
{
    ::LeaveCriticalSection(&section->section);
}

void DeleteCriticalSection(CriticalSection* section)
{
    ::DeleteCriticalSection(&section->section);
}

std::uint32_t CurrentThreadId()
{
    // A DWORD has 32 bits, so the cast loses nothing.
    return static_cast<std::uint32_t>(::GetCurrentThreadId());
}

} // namespace numlet::platform
