#include "platform/UnwindFrame.h"

#ifndef WIN32_LEAN_AND_MEAN
#  define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>

using numlet::platform::UnwindFrame;

#if defined(__i386__)

namespace {

// Searching for a handler passes by; unwinding (to a host's handler, or at
// the thread's exit) runs the cleanup. The unwinder takes the registration
// off the chain itself. The registration's address, which the unwinder
// passes as `frame`, is the UnwindFrame's.
EXCEPTION_DISPOSITION __cdecl UnwindHandler(EXCEPTION_RECORD* record, void* frame, CONTEXT*, void*)
{
    if ((record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) != 0)
        UnwindFrame::Unwound(static_cast<UnwindFrame*>(frame));
    return ExceptionContinueSearch;
}

} // namespace

namespace numlet::platform {

void UnwindFrame::Link(Cleanup cleanup, void* context) noexcept
{
    static_assert(offsetof(UnwindFrame, registration_) == 0, "the registration starts the frame");
    cleanup_ = cleanup;
    context_ = context;
    registration_.handler = reinterpret_cast<void*>(&UnwindHandler);
    Registration* head;
    // The thread's exception chain starts at fs:[0].
    asm volatile("movl %%fs:0, %0" : "=r"(head));
    registration_.next = head;
    asm volatile("movl %0, %%fs:0" : : "r"(&registration_) : "memory");
    linked_ = true;
}

void UnwindFrame::Finish() noexcept
{
    if (!linked_) return;
    asm volatile("movl %0, %%fs:0" : : "r"(registration_.next) : "memory");
    Unwound(this);
}

} // namespace numlet::platform

#elif defined(__x86_64__)

extern "C" {

// Calls body(argument) in a frame whose handler sees the unwinding: the
// frame keeps the UnwindFrame at its establisher frame + 32, above the
// callee's home area.
void* numlet_platform_unwind_call(void* (*body)(void*), void* argument, UnwindFrame* frame);

EXCEPTION_DISPOSITION numlet_platform_unwind_handler(EXCEPTION_RECORD* record, void* establisher,
                                                     CONTEXT*, void*)
{
    if ((record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) != 0)
        UnwindFrame::Unwound(*reinterpret_cast<UnwindFrame**>(static_cast<char*>(establisher) + 32));
    return ExceptionContinueSearch;
}

} // extern "C"

asm(".text\n"
    ".p2align 4\n"
    ".globl numlet_platform_unwind_call\n"
    ".def numlet_platform_unwind_call; .scl 2; .type 32; .endef\n"
    ".seh_proc numlet_platform_unwind_call\n"
    "numlet_platform_unwind_call:\n"
    ".seh_handler numlet_platform_unwind_handler, @unwind\n"
    "  subq $40, %rsp\n"
    ".seh_stackalloc 40\n"
    ".seh_endprologue\n"
    "  movq %r8, 32(%rsp)\n"
    "  movq %rcx, %rax\n"
    "  movq %rdx, %rcx\n"
    "  callq *%rax\n"
    "  nop\n"
    "  addq $40, %rsp\n"
    "  ret\n"
    ".seh_endproc\n");

namespace numlet::platform {

void* UnwindFrame::Call(void* (*body)(void*), void* argument)
{
    return numlet_platform_unwind_call(body, argument, this);
}

} // namespace numlet::platform

#endif
