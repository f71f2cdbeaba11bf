// Test support: this executable's own global operator new and delete, which
// count the allocations of each thread, can fail one on purpose, and record
// blocks so that a test can see how often each was freed. The library's
// allocations come here too: the loader binds its operator new to the
// executable's definition.
//
// Sanitizer run-times bring their own operator new, which cannot be
// replaced; there the probe is off and the sanitizer watches the heap.
#ifndef NUMLET_TESTS_ALLOCATIONPROBE_H
#define NUMLET_TESTS_ALLOCATIONPROBE_H

#include <cstddef>
#include <vector>

#if !defined(NUMLET_ALLOCATION_PROBE_OFF)
#  if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#    define NUMLET_ALLOCATION_PROBE_OFF 1
#  elif defined(__has_feature)
#    if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
        __has_feature(memory_sanitizer)
#      define NUMLET_ALLOCATION_PROBE_OFF 1
#    endif
#  endif
#endif

namespace probe {

// False where the probe is off; its counts and records are then empty.
constexpr bool kAvailable =
#if defined(NUMLET_ALLOCATION_PROBE_OFF)
    false;
#else
    true;
#endif

// operator new calls of the calling thread so far.
std::size_t ThreadAllocations();

// Lets `skip` more allocations of the calling thread succeed and makes the
// next one fail (std::bad_alloc, or null for the nothrow forms). A negative
// `skip` stops failing.
void FailAllocationAfter(int skip);

// While one exists on a thread, the blocks that thread allocates are
// recorded.
class Recording {
public:
    Recording();
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

struct Block {
    const void* address;
    std::size_t size;
    // Frees of this block; a second one is counted and not passed on.
    int frees;
};

// The recorded blocks, oldest first. Call it outside a Recording.
std::vector<Block> RecordedBlocks();
void ForgetRecordedBlocks();

} // namespace probe

#endif
