// The lock and thread identity of the per-thread result store: a recursive
// critical section (initialise, enter, leave, delete) and a 32-bit
// identifier of the calling thread.
//
// Only this header and its two sources know the platform's calls: Windows
// wraps CRITICAL_SECTION and GetCurrentThreadId (Lock_win32.cpp), other
// systems a recursive pthread mutex and the kernel thread id
// (Lock_posix.cpp).
#ifndef NUMLET_PLATFORM_LOCK_H
#define NUMLET_PLATFORM_LOCK_H

#include <cstdint>

#if defined(_WIN32)
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  include <windows.h>
#else
#  include <pthread.h>
#endif

namespace numlet::platform {

struct CriticalSection {
#if defined(_WIN32)
    CRITICAL_SECTION section;
#else
    pthread_mutex_t mutex;
#endif
};

// A section may be entered again by the thread that holds it; it is free
// again after as many leaves as enters.
void InitializeCriticalSection(CriticalSection* section);
void EnterCriticalSection(CriticalSection* section);
void LeaveCriticalSection(CriticalSection* section);
// Only for a section that no thread holds.
void DeleteCriticalSection(CriticalSection* section);

// Unique among the running threads of the process; a system may give the
// identifier of an ended thread to a new one.
std::uint32_t CurrentThreadId();

} // namespace numlet::platform

#endif
