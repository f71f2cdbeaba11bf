// Load, use, unload and load the shared library again with dlopen: unloading
// deletes every thread's item exactly once (also of threads that ended), frees
// everything else the library allocated, and a reload starts with an empty
// store.
#include "AllocationProbe.h"
#include "Host.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#ifndef NUMLET_LIBRARY_PATH
#  error "NUMLET_LIBRARY_PATH names the shared library under test"
#endif

namespace {

using FNumlet = char* (*)(INumericValueFormatOptions*, double);

// The decorated name of fNumlet(INumericValueFormatOptions*, double) under
// the Itanium C++ ABI.
constexpr const char* kFNumletSymbol = "_Z7fNumletP26INumericValueFormatOptionsd";

struct Call {
    const char* text;
    std::string copy;
};

Call CallOnNewThread(FNumlet format, double value)
{
    Call call{};
    std::thread thread([&] {
        probe::Recording recording;
        host::Options options;
        call.text = format(&options, value);
        call.copy = call.text != nullptr ? call.text : "(null)";
    });
    thread.join();
    return call;
}

const probe::Block* FindBlock(const std::vector<probe::Block>& blocks, const void* address)
{
    for (const probe::Block& b : blocks) {
        if (b.address == address) return &b;
    }
    return nullptr;
}

TEST(Unload, EveryCycleStartsEmptyAndFreesEveryItemOnce)
{
    constexpr int kCycles = 3;
    constexpr int kThreads = 4;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        probe::ForgetRecordedBlocks();
        void* library = nullptr;
        std::vector<const char*> texts;
        texts.reserve(kThreads + 1);
        {
            probe::Recording recording;
            library = dlopen(NUMLET_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
            ASSERT_NE(nullptr, library) << dlerror();
            auto format = reinterpret_cast<FNumlet>(dlsym(library, kFNumletSymbol));
            ASSERT_NE(nullptr, format) << dlerror();

            // The store is empty after every load: this thread's first call
            // makes an item again (item, map entry, text and scratch).
            host::Options options;
            const std::size_t before = probe::ThreadAllocations();
            texts.push_back(format(&options, 0.5));
            if (probe::kAvailable) {
                EXPECT_EQ(4u, probe::ThreadAllocations() - before);
            }
            EXPECT_EQ(" 0.50", std::string(texts.back()));

            // Threads that end leave their items in the store.
            for (int i = 0; i < kThreads; ++i) {
                const Call call = CallOnNewThread(format, i + 1.0);
                EXPECT_EQ(" " + std::to_string(i + 1) + ".00", call.copy);
                texts.push_back(call.text);
            }
        }
        ASSERT_EQ(static_cast<std::size_t>(kThreads + 1),
                  std::set<const char*>(texts.begin(), texts.end()).size());

        // Without the probe (sanitizer builds) the sanitizer reports leaks
        // and double frees itself.
        const std::vector<probe::Block> loaded = probe::RecordedBlocks();
        for (const char* text : texts) {
            if (!probe::kAvailable) break;
            const probe::Block* block = FindBlock(loaded, text);
            ASSERT_NE(nullptr, block);
            EXPECT_EQ(static_cast<std::size_t>(NUMLET_MIN_BUFFER_SIZE), block->size);
            EXPECT_EQ(0, block->frees) << "a text was freed before the unload";
        }

        ASSERT_EQ(0, dlclose(library)) << dlerror();
        EXPECT_EQ(nullptr, dlopen(NUMLET_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD))
            << "dlclose left the library loaded";

        // Every block allocated by the load and the calls is freed once:
        // items and their buffers, map entries and the numeric locale.
        const std::vector<probe::Block> unloaded = probe::RecordedBlocks();
        if (probe::kAvailable) {
            EXPECT_GE(unloaded.size(), 4u * (kThreads + 1));
        }
        for (const probe::Block& b : unloaded) {
            EXPECT_EQ(1, b.frees) << b.size << "-byte block at " << b.address;
        }
    }
}

} // namespace
