// The thread identifier behind the store's keys: the kernel id of the
// calling thread, kept per thread, and fresh in the child of a fork.
#include "platform/Lock.h"

#include "support/PlatformSkips.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using numlet::platform::CurrentThreadId;

std::uint32_t KernelId()
{
    return static_cast<std::uint32_t>(gettid());
}

TEST(ThreadId, IsTheKernelIdOfTheCallingThread)
{
    NUMLET_SKIP_IF_NO_THREADS();
    EXPECT_EQ(KernelId(), CurrentThreadId());
    EXPECT_EQ(CurrentThreadId(), CurrentThreadId());
    std::uint32_t other = 0;
    std::uint32_t otherKernel = 1;
    std::thread([&] {
        other = CurrentThreadId();
        otherKernel = KernelId();
    }).join();
    EXPECT_EQ(otherKernel, other);
    EXPECT_NE(CurrentThreadId(), other);
}

TEST(ThreadId, AForkedChildGetsItsOwnId)
{
    NUMLET_SKIP_IF_NO_FORK();
    const std::uint32_t parent = CurrentThreadId();
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        const std::uint32_t id = CurrentThreadId();
        _exit(id == KernelId() && id != parent ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the child kept its parent's thread id";
}

} // namespace
