// Load and unload notifications on Windows. In a DLL the loader calls
// DllMain after the run-time's static constructors at process attach and
// before its static destructors at process detach, whether the host frees
// the library or the process ends; the handler runs there. Linked into a
// host executable, which gets no DllMain calls, the notifier reports from
// its own construction and destruction, as on other systems.
#include "platform/LoaderHooks.h"

#include <cstddef> // defines __GLIBCXX__ with libstdc++

#ifndef WIN32_LEAN_AND_MEAN
#  define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace numlet::platform {
namespace {

// Set by the notifier during static construction, before DllMain's process
// attach; read by DllMain only.
LoaderHandler dllHandler = nullptr;

bool InDll()
{
    HMODULE self = nullptr;
    const BOOL found = GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&InDll), &self);
    return found && self != GetModuleHandleA(nullptr);
}

} // namespace

LoaderNotifier::LoaderNotifier(LoaderHandler handler)
    : handler(handler), reportsItself(!InDll())
{
    if (reportsItself) {
        handler(LoaderReason::ProcessAttach);
    } else {
        dllHandler = handler;
    }
}

LoaderNotifier::~LoaderNotifier()
{
    if (reportsItself) handler(LoaderReason::ProcessDetach);
}

} // namespace numlet::platform

#if defined(__GLIBCXX__)
// libstdc++'s emergency pool for exceptions thrown when memory runs out:
// allocated at load by the copy linked into the DLL and never freed by it.
namespace __gnu_cxx {
void __freeres();
}
#endif

// Thread attach and detach do nothing: a thread's item lives until unload.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    using numlet::platform::LoaderReason;
    const numlet::platform::LoaderHandler handler = numlet::platform::dllHandler;
    if (reason == DLL_PROCESS_ATTACH && handler != nullptr) handler(LoaderReason::ProcessAttach);
    if (reason == DLL_PROCESS_DETACH) {
        if (handler != nullptr) handler(LoaderReason::ProcessDetach);
#if defined(__GLIBCXX__)
        // Nothing of the library throws after this; the static destructors
        // that follow only free what is left.
        __gnu_cxx::__freeres();
#endif
    }
    return TRUE;
}
