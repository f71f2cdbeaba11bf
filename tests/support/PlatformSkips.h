// Skips for tests that a platform cannot run, each with its reason.
#ifndef NUMLET_TESTS_PLATFORMSKIPS_H
#define NUMLET_TESTS_PLATFORMSKIPS_H

#include <gtest/gtest.h>

// For a test whose exception passes through an export: in the 32-bit MinGW
// build the DLL and the program each link their own static DWARF unwinder,
// and the process ends in std::terminate instead.
#if defined(NUMLET_TEST_EXCEPTIONS_STOP_AT_DLL)
#define NUMLET_SKIP_IF_EXCEPTIONS_STOP_AT_DLL() \
    GTEST_SKIP() << "32-bit MinGW DLL: its static unwinder cannot pass an exception to the program"
#else
#define NUMLET_SKIP_IF_EXCEPTIONS_STOP_AT_DLL() static_cast<void>(0)
#endif

// For a test that starts threads: WebAssembly built without -pthread has
// none (the -pthread build, NUMLET_WASM_THREADS, runs these tests).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define NUMLET_SKIP_IF_NO_THREADS() \
    GTEST_SKIP() << "WebAssembly without -pthread: no threads (the -pthread build runs this)"
#else
#define NUMLET_SKIP_IF_NO_THREADS() static_cast<void>(0)
#endif

// For a test that sets the floating-point mode: WebAssembly has none (its
// arithmetic always rounds to nearest; fesetround changes nothing).
#if defined(__EMSCRIPTEN__)
#define NUMLET_SKIP_IF_NO_FLOATING_POINT_MODES() \
    GTEST_SKIP() << "WebAssembly: no floating-point modes, always round-to-nearest"
#else
#define NUMLET_SKIP_IF_NO_FLOATING_POINT_MODES() static_cast<void>(0)
#endif

// For a test that forks: WebAssembly has no processes.
#if defined(__EMSCRIPTEN__)
#define NUMLET_SKIP_IF_NO_FORK() GTEST_SKIP() << "WebAssembly: no fork, no child processes"
#else
#define NUMLET_SKIP_IF_NO_FORK() static_cast<void>(0)
#endif

#endif
