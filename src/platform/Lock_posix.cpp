#include "platform/Lock.h"

#include <cstdlib>
#include <unistd.h>

namespace numlet::platform {

// The pthread calls fail only on misuse (an uninitialised or foreign mutex)
// or when the system cannot make a mutex; a store without its lock must not
// run, so both end the process.

void InitializeCriticalSection(CriticalSection* section)
{
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) != 0) std::abort();
    if (pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) != 0 ||
        pthread_mutex_init(&section->mutex, &attributes) != 0) {
        std::abort();
    }
    pthread_mutexattr_destroy(&attributes);
}

void EnterCriticalSection(CriticalSection* section)
{
    if (pthread_mutex_lock(&section->mutex) != 0) std::abort();
}

void LeaveCriticalSection(CriticalSection* section)
{
    if (pthread_mutex_unlock(&section->mutex) != 0) std::abort();
}

void DeleteCriticalSection(CriticalSection* section)
{
    pthread_mutex_destroy(&section->mutex);
}

std::uint32_t CurrentThreadId()
{
    // Linux thread ids are positive pid_t values, unique among live threads.
    return static_cast<std::uint32_t>(gettid());
}

} // namespace numlet::platform
