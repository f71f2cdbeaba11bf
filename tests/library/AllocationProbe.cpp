/*
 * Replaces the global operator new and delete so that tests can count allocations, make a chosen
 * one fail, and see how often a block was freed. Each form of new ends in Allocate and each form
 * of delete in Release; both work on one table under a mutex, while the counters belong to the
 * calling thread. Blocks enter the table only while a Recording is alive on the allocating thread,
 * but frees are counted from any thread and also afterwards. Entries stay until
 * ForgetRecordedBlocks, so call it between measurements. With NUMLET_ALLOCATION_PROBE_OFF the
 * operators are not replaced and the functions do nothing.
 */
#include "AllocationProbe.h"

#include <cstdlib>
#include <mutex>
#include <new>

#if defined(NUMLET_ALLOCATION_PROBE_OFF)

namespace probe {

std::size_t ThreadAllocations() { return 0; }
void FailAllocationAfter(int) {}
Recording::Recording() {}
Recording::~Recording() {}
std::vector<Block> RecordedBlocks() { return {}; }
void ForgetRecordedBlocks() {}

} // namespace probe

#else

namespace probe {
namespace {

thread_local std::size_t threadAllocations = 0;
// -1 means no failure is planned, 0 that the next allocation on this thread fails.
thread_local int failCountdown = -1;
// A depth, not a flag, so that an inner Recording can end without stopping the outer one.
thread_local int recordingDepth = 0;

constexpr std::size_t kMaxBlocks = 4096;

// Recorded blocks. A freed entry is dropped when the address comes back from
// a new allocation, so a later free of it is not taken for a second one.
struct Table {
    std::mutex mutex;
    // A fixed array, because a growing container would call operator new from inside Allocate.
    Block blocks[kMaxBlocks];
    std::size_t count = 0;
    bool overflow = false;
};

// Built on first use, since operator new can run before this file's own statics are set up.
Table& TheTable()
{
    static Table table;
    return table;
}

// Compacts the table in place and keeps its order. The caller must hold the mutex.
void DropFreed(Table& table, const void* address)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < table.count; ++i) {
        if (table.blocks[i].address == address && table.blocks[i].frees > 0) continue;
        table.blocks[kept++] = table.blocks[i];
    }
    table.count = kept;
}

void* Allocate(std::size_t size, std::size_t alignment = 0)
{
    ++threadAllocations;
    if (failCountdown == 0) {
        // Disarmed before returning, so only this one allocation fails.
        failCountdown = -1;
        return nullptr;
    }
    if (failCountdown > 0) --failCountdown;

    void* p = nullptr;
    if (alignment == 0) {
        // malloc(0) may return null, which would look like a failure, so at least one byte is
        // requested.
        p = std::malloc(size == 0 ? 1 : size);
    } else if (posix_memalign(&p, alignment, size == 0 ? 1 : size) != 0) {
        p = nullptr;
    }
    if (p == nullptr) return nullptr;
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.mutex);
    // Runs even when nothing is being recorded: a stale entry for a reused address would make
    // Release take the new block's first free for a second one and leak it.
    DropFreed(table, p);
    if (recordingDepth > 0) {
        if (table.count < kMaxBlocks) {
            table.blocks[table.count++] = Block{p, size, 0};
        } else {
            table.overflow = true;
        }
    }
    return p;
}

void Release(void* p)
{
    if (p == nullptr) return;
    Table& table = TheTable();
    {
        std::lock_guard<std::mutex> hold(table.mutex);
        // The free is noted before the memory is really released. Until then no other thread can
        // be given the address, so DropFreed finds the mark in time.
        for (std::size_t i = table.count; i-- > 0;) {
            Block& b = table.blocks[i];
            if (b.address != p) continue;
            if (++b.frees > 1) return;  // a second free: counted, not passed on
            break;
        }
    }
    std::free(p);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0)
{
    void* p = Allocate(size, alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

} // namespace

std::size_t ThreadAllocations()
{
    return threadAllocations;
}

// With skip 2, the next two allocations on this thread succeed and the third fails; a negative
// skip cancels the plan.
void FailAllocationAfter(int skip)
{
    failCountdown = skip;
}

Recording::Recording()
{
    ++recordingDepth;
}

Recording::~Recording()
{
    --recordingDepth;
}

std::vector<Block> RecordedBlocks()
{
    Table& table = TheTable();
    std::vector<Block> copy;
    // Must come before the lock: reserving calls operator new, which takes the same non-recursive
    // mutex. The assign below then fits the capacity and allocates nothing.
    copy.reserve(kMaxBlocks);
    std::lock_guard<std::mutex> hold(table.mutex);
    // An incomplete list could hide a leak or a double free, so the run stops instead.
    if (table.overflow) std::abort();
    copy.assign(table.blocks, table.blocks + table.count);
    return copy;
}

void ForgetRecordedBlocks()
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.mutex);
    table.count = 0;
}

} // namespace probe

// Every form, so that no run-time's own operator new is linked beside ours.
using std::align_val_t;
using std::nothrow_t;
using std::size_t;

namespace {
size_t Alignment(align_val_t a) { return static_cast<size_t>(a); }
} // namespace

void* operator new(size_t n) { return probe::AllocateOrThrow(n); }
void* operator new[](size_t n) { return probe::AllocateOrThrow(n); }
void* operator new(size_t n, const nothrow_t&) noexcept { return probe::Allocate(n); }
void* operator new[](size_t n, const nothrow_t&) noexcept { return probe::Allocate(n); }
void* operator new(size_t n, align_val_t a) { return probe::AllocateOrThrow(n, Alignment(a)); }
void* operator new[](size_t n, align_val_t a) { return probe::AllocateOrThrow(n, Alignment(a)); }
void* operator new(size_t n, align_val_t a, const nothrow_t&) noexcept
{
    return probe::Allocate(n, Alignment(a));
}
void* operator new[](size_t n, align_val_t a, const nothrow_t&) noexcept
{
    return probe::Allocate(n, Alignment(a));
}
// Size and alignment can be ignored in all these forms, as Release searches by address and free
// also accepts memory from posix_memalign.
void operator delete(void* p) noexcept { probe::Release(p); }
void operator delete[](void* p) noexcept { probe::Release(p); }
void operator delete(void* p, size_t) noexcept { probe::Release(p); }
void operator delete[](void* p, size_t) noexcept { probe::Release(p); }
void operator delete(void* p, const nothrow_t&) noexcept { probe::Release(p); }
void operator delete[](void* p, const nothrow_t&) noexcept { probe::Release(p); }
void operator delete(void* p, align_val_t) noexcept { probe::Release(p); }
void operator delete[](void* p, align_val_t) noexcept { probe::Release(p); }
void operator delete(void* p, size_t, align_val_t) noexcept { probe::Release(p); }
void operator delete[](void* p, size_t, align_val_t) noexcept { probe::Release(p); }
void operator delete(void* p, align_val_t, const nothrow_t&) noexcept { probe::Release(p); }
void operator delete[](void* p, align_val_t, const nothrow_t&) noexcept { probe::Release(p); }

#endif
