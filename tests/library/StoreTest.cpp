// fNumlet: one buffer per thread, reused by the thread's later calls, under
// one recursive lock that every way out of a call releases.
#include "AllocationProbe.h"
#include "support/Host.h"
#include "support/PlatformSkips.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using host::OnOwnThread;
using host::Options;

std::string Text(const char* p)
{
    return p != nullptr ? std::string(p) : std::string("(null)");
}

std::string Expected(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, " %.2f", value);
    return text;
}

TEST(Store, ThreadsKeepTheirOwnTextsWhileOthersFormat)
{
    NUMLET_SKIP_IF_NO_THREADS();
    constexpr int kHolders = 8;
    constexpr int kWriters = 4;
    std::atomic<int> formatted{0};
    std::atomic<bool> writersDone{false};
    std::vector<const char*> pointers(kHolders);
    std::vector<std::string> failures(kHolders);

    std::vector<std::thread> holders;
    for (int i = 0; i < kHolders; ++i) {
        holders.emplace_back([&, i] {
            Options options;
            const double value = i + 0.25;
            const char* mine = fNumlet(&options, value);
            pointers[i] = mine;
            const std::string expected = Text(mine);
            ++formatted;
            // Read the text again and again while the writers format.
            do {
                if (Text(mine) != expected) failures[i] = Text(mine);
            } while (!writersDone.load());
            if (Text(mine) != expected) failures[i] = Text(mine);
            if (expected != Expected(value)) failures[i] = "formatted " + expected;
        });
    }
    while (formatted.load() < kHolders) std::this_thread::yield();

    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([w] {
            Options options;
            for (int k = 0; k < 2000; ++k) fNumlet(&options, 1000.0 * (w + 1) + k);
        });
    }
    for (auto& t : writers) t.join();
    writersDone = true;
    for (auto& t : holders) t.join();

    for (int i = 0; i < kHolders; ++i) EXPECT_EQ("", failures[i]) << "thread " << i;
    EXPECT_EQ(static_cast<std::size_t>(kHolders),
              std::set<const char*>(pointers.begin(), pointers.end()).size());
}

TEST(Store, LaterCallsOfAThreadReuseItsBuffer)
{
    NUMLET_SKIP_IF_NO_THREADS();
    OnOwnThread([] {
        Options options;
        const std::size_t before = probe::ThreadAllocations();
        char* first = fNumlet(&options, 1.5);
        // The first call makes the thread's item.
        if (probe::kAvailable) {
            EXPECT_LT(before, probe::ThreadAllocations());
        }

        const std::size_t afterFirst = probe::ThreadAllocations();
        char* second = fNumlet(&options, 2.75);
        EXPECT_EQ(first, second);
        EXPECT_EQ(" 2.75", Text(first));

        // Representation 2 may start its text up to three bytes in.
        options.representation = eRepSignificantDigits;
        options.digits = 3;
        char* significant = fNumlet(&options, 12345.678);
        EXPECT_EQ("12300", Text(significant));
        EXPECT_GE(significant, first);
        EXPECT_LE(significant, first + 3);
        EXPECT_EQ(afterFirst, probe::ThreadAllocations());
        return 0;
    });
}

TEST(Store, ARepresentationOutOfRangeGivesNullAndTheNextCallWorks)
{
    NUMLET_SKIP_IF_NO_THREADS();
    OnOwnThread([] {
        Options options;
        char* buffer = fNumlet(&options, 1.0);
        for (int representation : {7, 4, -1}) {
            options.representation = representation;
            EXPECT_EQ(nullptr, fNumlet(&options, 3.5)) << representation;
            options.representation = eRepDecimalPlaces;
            char* next = fNumlet(&options, 3.5);
            EXPECT_EQ(buffer, next);
            EXPECT_EQ(" 3.50", Text(next));
        }
        return 0;
    });
}

// A getter that formats another value through fNumlet on the same thread.
struct NestingOptions final : Options {
    Options inner;
    const char* innerResult = nullptr;
    std::string innerText;

    int GetDigits() override
    {
        innerResult = fNumlet(&inner, 9.5);
        innerText = Text(innerResult);
        return Options::GetDigits();
    }
};

TEST(Store, AGetterMayCallfNumletOnTheSameThread)
{
    NUMLET_SKIP_IF_NO_THREADS();
    OnOwnThread([] {
        NestingOptions options;
        char* outer = fNumlet(&options, 1.25);
        EXPECT_EQ(" 9.50", options.innerText);
        // Both calls use the thread's one buffer; the outer text wins.
        EXPECT_EQ(options.innerResult, outer);
        EXPECT_EQ(" 1.25", Text(outer));
        return 0;
    });
}

struct HostError : std::runtime_error {
    HostError() : std::runtime_error("host getter failed") {}
};

struct ThrowingOptions final : Options {
    int GetPrecision() override { throw HostError(); }
};

TEST(Store, AThrowingGetterPassesItsExceptionAndReleasesTheLock)
{
    NUMLET_SKIP_IF_NO_THREADS();
    NUMLET_SKIP_IF_EXCEPTIONS_STOP_AT_DLL();
    OnOwnThread([] {
        ThrowingOptions throwing;
        EXPECT_THROW(fNumlet(&throwing, 1.0), HostError);

        // Another thread gets the lock, so the throwing call left it.
        const std::string other = OnOwnThread([] {
            Options options;
            return Text(fNumlet(&options, 2.5));
        });
        EXPECT_EQ(" 2.50", other);

        Options options;
        EXPECT_EQ(" 4.00", Text(fNumlet(&options, 4.0)));
        return 0;
    });
}

// A thread's first call makes its item and the item's map entry (with
// operator new; the item's buffers come from the C heap). Whichever fails,
// std::bad_alloc reaches the caller, the lock is free, nothing is left
// allocated, and the thread's next call works.
class StoreAllocationFailure : public testing::TestWithParam<int> {};

TEST_P(StoreAllocationFailure, PassesBadAllocAndLeavesTheStoreUsable)
{
    NUMLET_SKIP_IF_NO_THREADS();
    NUMLET_SKIP_IF_EXCEPTIONS_STOP_AT_DLL();
    if (!probe::kAvailable) GTEST_SKIP() << "no allocation probe in this build";
    const int failing = GetParam();
    probe::ForgetRecordedBlocks();
    OnOwnThread([&] {
        Options options;
        {
            probe::Recording recording;
            probe::FailAllocationAfter(failing);
            EXPECT_THROW(fNumlet(&options, 1.0), std::bad_alloc);
            probe::FailAllocationAfter(-1);
        }
        const std::vector<probe::Block> blocks = probe::RecordedBlocks();
        EXPECT_EQ(static_cast<std::size_t>(failing), blocks.size());
        for (const probe::Block& b : blocks) EXPECT_EQ(1, b.frees) << b.size << "-byte block";

        EXPECT_EQ(" 2.50", OnOwnThread([] {
                      Options other;
                      return Text(fNumlet(&other, 2.5));
                  }));
        EXPECT_EQ(" 6.25", Text(fNumlet(&options, 6.25)));
        return 0;
    });
}

INSTANTIATE_TEST_SUITE_P(FirstCall, StoreAllocationFailure, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Item") : std::string("MapEntry");
                         });

} // namespace
