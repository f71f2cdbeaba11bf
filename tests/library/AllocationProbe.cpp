#include "AllocationProbe.h"

#include <cstdlib>
#include <mutex>
#include <new>

namespace probe {
namespace {

thread_local std::size_t threadAllocations = 0;
thread_local int failCountdown = -1;
thread_local int recordingDepth = 0;

constexpr std::size_t kMaxBlocks = 4096;

// Recorded blocks. A freed entry is dropped when the address comes back from
// a new allocation, so a later free of it is not taken for a second one.
struct Table {
    std::mutex mutex;
    Block blocks[kMaxBlocks];
    std::size_t count = 0;
    bool overflow = false;
};

Table& TheTable()
{
    static Table table;
    return table;
}

void DropFreed(Table& table, const void* address)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < table.count; ++i) {
        if (table.blocks[i].address == address && table.blocks[i].frees > 0) continue;
        table.blocks[kept++] = table.blocks[i];
    }
    table.count = kept;
}

void* Allocate(std::size_t size)
{
    ++threadAllocations;
    if (failCountdown == 0) {
        failCountdown = -1;
        return nullptr;
    }
    if (failCountdown > 0) --failCountdown;

    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) return nullptr;
    Table& table = TheTable();
    std::lock_guard<std::mutex> hold(table.mutex);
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
        for (std::size_t i = table.count; i-- > 0;) {
            Block& b = table.blocks[i];
            if (b.address != p) continue;
            if (++b.frees > 1) return;  // a second free: counted, not passed on
            break;
        }
    }
    std::free(p);
}

void* AllocateOrThrow(std::size_t size)
{
    void* p = Allocate(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

} // namespace

std::size_t ThreadAllocations()
{
    return threadAllocations;
}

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
    copy.reserve(kMaxBlocks);
    std::lock_guard<std::mutex> hold(table.mutex);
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

void* operator new(std::size_t size) { return probe::AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return probe::AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return probe::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return probe::Allocate(size); }
void operator delete(void* p) noexcept { probe::Release(p); }
void operator delete[](void* p) noexcept { probe::Release(p); }
void operator delete(void* p, std::size_t) noexcept { probe::Release(p); }
void operator delete[](void* p, std::size_t) noexcept { probe::Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { probe::Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { probe::Release(p); }
