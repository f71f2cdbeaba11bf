// Every export at once on many threads: each thread's texts are those a
// single thread gets, and the sanitizer builds see no race. The buffer
// exports and the name functions share no state; fNumlet serialises on the
// store's lock and keeps one item per thread.
#include "support/Host.h"
#include "support/ShortenOptionsHost.h"

#include "Numlet.h"
#include "hosts/PlainHosts.h"
#if !defined(_WIN32)
#include "numlet/FixedPitchMeasurer.h"
#endif

#include "support/PlatformSkips.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// "Node1" owns "Speed[0]" in "Unit.Group": name, level 1, 2, 3, parent,
// alternative, owner, suffix, by owner.
const numlet::hosts::ObjectPieces<> kObject{"Speed", nullptr, "Unit",  nullptr, "Group",
                                            nullptr, "Node1", "[0]", false};

const double kValues[] = {0.125, -2.5, 12345.678, 1e-7, 1e300, -0.0, 9999999999.996, 2.0 / 3.0};

// All texts one pass of calls gives, in order.
std::vector<std::string> OnePass()
{
    std::vector<std::string> texts;
    char buffer[400];
    for (double value : kValues) {
        for (int rep = 0; rep < 4; ++rep) {
            for (unsigned long flags : {0ul, 0x03ul, 0x08ul, 0x18ul, 0x28ul, 0x38ul, 0x10ul}) {
                fNumletIntoBuffer(value, static_cast<eRepresentation>(rep), 3, 6, flags, buffer,
                                  sizeof buffer);
                texts.push_back(buffer);
            }
            host::Options options;
            options.representation = rep;
            options.digits = 6;
            fNumletNewIntoBuffer(&options, value, buffer, sizeof buffer, false);
            texts.push_back(buffer);
            const char* kept = fNumlet(&options, value);
            texts.push_back(kept != nullptr ? kept : "(null)");
        }
    }
    ShortenOptionsHost options; // "." on both sides, counts 1
    char prefix[64], middle[64], suffix[64];
    SplitObjectName(&options, "System.Unit.Group.Item", prefix, middle, suffix);
    texts.push_back(std::string(prefix) + "|" + middle + "|" + suffix);
#if !defined(_WIN32)
    FixedPitchMeasurer ten(10);
    for (int width : {250, 180, 150, 50}) {
        BuildShortenedObjectName(&options, "System.Unit.Group.Item", &ten, width, buffer, 200, nullptr);
        texts.push_back(buffer);
    }
#endif
    numlet::hosts::ObjectHost object(kObject);
    BuildExtendedObjectName(&object, 0x18 | XN_QUOTE, buffer, 200, 0, 0);
    texts.push_back(buffer);
    return texts;
}

TEST(ConcurrentExports, GiveEveryThreadTheTextsOfOneThread)
{
    NUMLET_SKIP_IF_NO_THREADS();
    const std::vector<std::string> expected = OnePass();
    constexpr int kThreads = 8;
    constexpr int kPasses = 100;
    std::atomic<int> mismatches{0};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            // All threads start their calls together.
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();
            for (int pass = 0; pass < kPasses; ++pass) {
                if (OnePass() != expected) ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(expected.back(), "Unit.Group.'Speed'[0]@Node1");
}

} // namespace
