// Linked into every Windows test program: starts GoogleTest's watcher
// thread of the main thread before the first test and waits until it runs.
//
// On Windows, GoogleTest keeps its per-thread state (the result reporter,
// the trace stack) in a registry that starts a detached watcher thread for
// each thread the first time that thread touches the state; for the main
// thread that is its first skip or failure. A program whose first skip is
// among its last cases thus returns from main while the watcher may still be
// starting. Under Wine (8.0, 32-bit) a thread that the process's exit ends
// before its start-up in ntdll is done takes the whole process down with
// SIGSEGV, after every case has passed. Touched here, the watcher exists
// before the first case, and the wait below holds the run until it has come
// up to its DLL_THREAD_ATTACH, after which the exit can end it safely.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>

#ifndef WIN32_LEAN_AND_MEAN
#  define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

// Threads of the process that have come up to their DLL_THREAD_ATTACH.
std::atomic<int> attachedThreads{0};

void NTAPI CountThreadAttach(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_THREAD_ATTACH) attachedThreads.fetch_add(1);
}

// The loader calls the callbacks between .CRT$XLA and .CRT$XLZ (the run-time's
// TLS directory) for every thread attach and detach of the program.
extern "C" __attribute__((section(".CRT$XLN"), used))
const PIMAGE_TLS_CALLBACK numletCountThreadAttach = &CountThreadAttach;

class WatcherStart final : public testing::Environment {
public:
    void SetUp() override
    {
        const int before = attachedThreads.load();
        {
            // Installing a reporter for this thread makes GoogleTest create
            // this thread's state, and with it the watcher thread.
            testing::TestPartResultArray ignored;
            testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &ignored);
        }
        // A bound, so that a GoogleTest that starts no watcher does not hang
        // the run: 10 s, as for a call stuck on the store's lock.
        for (int waited = 0; attachedThreads.load() == before; ++waited) {
            if (waited == 10000) {
                ADD_FAILURE() << "GoogleTest's watcher thread did not start within 10 s";
                return;
            }
            ::Sleep(1);
        }
    }
};

[[maybe_unused]] testing::Environment* const watcherStart = testing::AddGlobalTestEnvironment(new WatcherStart);

} // namespace
