#include "platform/Lock.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace numlet::platform {
namespace {

// The kernel call costs more than the rest of a store lookup, so each thread
// keeps its id. A forked child's one thread has a new id but inherits the
// kept one, and the forking thread's id may later go to another thread of
// the child; so every fork starts a new generation, which drops kept ids.
std::atomic<std::uint64_t> forkGeneration{1};

void StartForkGeneration()
{
    forkGeneration.fetch_add(1, std::memory_order_relaxed);
}

struct KeptThreadId {
    std::uint32_t id;
    std::uint64_t generation;  // 0: none kept yet
};

thread_local KeptThreadId kept{0, 0};

// Set when the library is loaded. Until then (a host's static constructor
// calling into the static library first) no id is kept.
const bool watchingForks = pthread_atfork(nullptr, nullptr, &StartForkGeneration) == 0;

} // namespace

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
    const std::uint64_t generation = forkGeneration.load(std::memory_order_relaxed);
    if (kept.generation != generation || !watchingForks) {
        // Linux thread ids are positive pid_t values, unique among live
        // threads.
        kept.id = static_cast<std::uint32_t>(gettid());
        kept.generation = generation;
    }
    return kept.id;
}

} // namespace numlet::platform
