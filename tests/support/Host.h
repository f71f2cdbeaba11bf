// Test support: a host's options object and a deadline for calls that would
// hang if the store's lock stayed held.
#ifndef NUMLET_TESTS_HOST_H
#define NUMLET_TESTS_HOST_H

#include "Numlet.h"
#include "hosts/PlainHosts.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>

namespace host {

// Decimal places with a fixed precision unless told otherwise.
using Options = numlet::hosts::FormatHost;

// Runs `work` on a thread of its own and returns its result. A call that has
// not returned after ten seconds is stuck on the lock: the process ends,
// since the stuck thread can never be joined.
template <typename Work>
auto OnOwnThread(Work work) -> decltype(work())
{
    std::packaged_task<decltype(work())()> task(std::move(work));
    auto result = task.get_future();
    std::thread thread(std::move(task));
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "a call did not return within 10 s: the lock is still held\n");
        std::_Exit(1);
    }
    thread.join();
    return result.get();
}

} // namespace host

#endif
