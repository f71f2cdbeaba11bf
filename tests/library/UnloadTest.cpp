// Load, use, unload and load the shared library again with dlopen: unloading
// deletes every thread's item exactly once (also of threads that ended) and
// frees what the library allocated, and a reload starts with an empty store.
// The items' text buffers come from the C heap, which the probe does not
// see; the valgrind run of this test finds them if they leak.
#include "AllocationProbe.h"
#include "support/Host.h"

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

// Calls the library with the allocation probe recording, so that the
// blocks the call makes (an item and its map entry on a thread's first
// call) are seen.
const char* Format(FNumlet format, double value)
{
    probe::Recording recording;
    host::Options options;
    return format(&options, value);
}

std::string Copy(const char* text)
{
    return text != nullptr ? std::string(text) : std::string("(null)");
}

TEST(Unload, EveryCycleStartsEmptyAndDeletesEveryItemOnce)
{
    constexpr int kCycles = 3;
    constexpr int kThreads = 4;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        probe::ForgetRecordedBlocks();
        void* library = nullptr;
        {
            probe::Recording recording;
            library = dlopen(NUMLET_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        }
        ASSERT_NE(nullptr, library) << dlerror();
        auto format = reinterpret_cast<FNumlet>(dlsym(library, kFNumletSymbol));
        ASSERT_NE(nullptr, format) << dlerror();

        // The store is empty after every load: this thread's first call
        // makes an item again, its second reuses it.
        std::set<const char*> texts;
        std::size_t before = probe::ThreadAllocations();
        texts.insert(Format(format, 0.5));
        if (probe::kAvailable) {
            EXPECT_LT(before, probe::ThreadAllocations());
        }
        before = probe::ThreadAllocations();
        const char* again = Format(format, 0.75);
        EXPECT_EQ(before, probe::ThreadAllocations());
        EXPECT_EQ(" 0.75", Copy(again));

        // Threads that end leave their items in the store.
        for (int i = 0; i < kThreads; ++i) {
            const char* text = nullptr;
            std::string copy;
            std::thread([&] {
                text = Format(format, i + 1.0);
                copy = Copy(text);
            }).join();
            EXPECT_EQ(" " + std::to_string(i + 1) + ".00", copy);
            texts.insert(text);
        }
        EXPECT_EQ(static_cast<std::size_t>(kThreads + 1), texts.size());

        // Without the probe (sanitizer builds) the sanitizer reports leaks
        // and double frees itself.
        const std::vector<probe::Block> loaded = probe::RecordedBlocks();
        if (probe::kAvailable) {
            // The locale, and an item and a map entry per thread.
            EXPECT_LE(static_cast<std::size_t>(1 + 2 * (kThreads + 1)), loaded.size());
        }
        for (const probe::Block& b : loaded) {
            EXPECT_EQ(0, b.frees) << b.size << "-byte block freed before the unload";
        }

        ASSERT_EQ(0, dlclose(library)) << dlerror();
        EXPECT_EQ(nullptr, dlopen(NUMLET_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD))
            << "dlclose left the library loaded";

        // Every block that the load and the calls made is freed exactly
        // once: items, map entries and the numeric locale.
        const std::vector<probe::Block> unloaded = probe::RecordedBlocks();
        EXPECT_EQ(loaded.size(), unloaded.size());
        for (const probe::Block& b : unloaded) {
            EXPECT_EQ(1, b.frees) << b.size << "-byte block at " << b.address;
        }
    }
}

} // namespace
