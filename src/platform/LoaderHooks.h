// The library's load and unload notifications.
//
// The library keeps its load-time state in one static object whose first
// member is the state and whose last member is a LoaderNotifier. The
// language constructs members in declaration order and destroys them in
// reverse, so the handler sees process attach after the state exists and
// process detach before it goes. NUMLET_CONSTRUCT_FIRST puts that object
// ahead of every static object without a priority in the same link unit:
// the shared library, or a host executable that links the static library
// (whose own static constructors may then already call the library).
//
// ELF loaders run these constructors from .init_array when the library is
// loaded (dlopen or program start) and the destructors from __cxa_finalize
// or exit. In a Windows DLL the notifier only hands the handler to DllMain
// (LoaderHooks_win32.cpp), which reports process attach after the
// run-time's static construction and process detach before its static
// destruction; linked into a host executable, it reports them itself.
#ifndef NUMLET_PLATFORM_LOADERHOOKS_H
#define NUMLET_PLATFORM_LOADERHOOKS_H

#if defined(__GNUC__)
// Priorities up to 100 are reserved for the toolchain.
#  define NUMLET_CONSTRUCT_FIRST __attribute__((init_priority(101)))
#else
// MSVC: the translation unit says `#pragma init_seg(lib)` instead.
#  define NUMLET_CONSTRUCT_FIRST
#endif

namespace numlet::platform {

// Threads report nothing: a thread's item lives until the library unloads.
enum class LoaderReason { ProcessAttach, ProcessDetach };

using LoaderHandler = void (*)(LoaderReason reason);

// Reports process attach to its handler when constructed and process detach
// when destroyed.
class LoaderNotifier {
public:
#if defined(_WIN32)
    explicit LoaderNotifier(LoaderHandler handler);
    ~LoaderNotifier();
#else
    explicit LoaderNotifier(LoaderHandler handler) : handler(handler)
    {
        handler(LoaderReason::ProcessAttach);
    }
    ~LoaderNotifier() { handler(LoaderReason::ProcessDetach); }
#endif
    LoaderNotifier(const LoaderNotifier&) = delete;
    LoaderNotifier& operator=(const LoaderNotifier&) = delete;

private:
    LoaderHandler handler;
#if defined(_WIN32)
    bool reportsItself; // false in a DLL, where DllMain reports
#endif
};

} // namespace numlet::platform

#endif
