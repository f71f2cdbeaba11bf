// A cleanup that also runs when the system unwinds past the library's
// frames.
//
// On Windows a host may raise an exception with the system's mechanism
// (RaiseException, which the Microsoft compiler's throw uses) in a callback
// and catch it in a frame of its own. The system then unwinds the frames in
// between by the handlers they registered: on 32-bit Windows GCC's code
// registers none on the thread's exception chain, and on 64-bit Windows
// GCC's handler runs no cleanup for an exception that is not GCC's. Either
// way the destructors of the library's frames never run.
//
// An UnwindFrame runs its cleanup exactly once: at Finish, or when the
// system unwinds past it before that. 32-bit Windows: Link puts a
// registration on the thread's exception chain, so the frame must live on
// the stack and be finished before the frames further out are (Finish takes
// the registration off). 64-bit Windows: the unwinding is seen by a frame of
// its own, Call, which must hold everything that may raise. Elsewhere Call
// is a plain call and Finish runs the cleanup.
#ifndef NUMLET_PLATFORM_UNWINDFRAME_H
#define NUMLET_PLATFORM_UNWINDFRAME_H

namespace numlet::platform {

class UnwindFrame {
public:
    using Cleanup = void (*)(void* context);

    UnwindFrame() noexcept = default;
    ~UnwindFrame() { Finish(); }
    UnwindFrame(const UnwindFrame&) = delete;
    UnwindFrame& operator=(const UnwindFrame&) = delete;

    // From here on `cleanup(context)` runs once, at Finish or when the
    // system unwinds past the frame.
    void Link(Cleanup cleanup, void* context) noexcept;
    // Runs the cleanup unless it has run.
    void Finish() noexcept;

    // Calls body(argument) and returns its result; on 64-bit Windows in a
    // frame that runs the cleanup when the system unwinds past it.
    void* Call(void* (*body)(void*), void* argument);

    // The system's unwinder found the frame: runs the cleanup unless it has
    // run. For the platform's handlers only.
    static void Unwound(UnwindFrame* frame) noexcept;

private:
#if defined(_WIN32) && defined(__i386__)
    // The registration the system's unwinder reads: the next registration
    // and the handler, at the start of the object.
    struct Registration {
        Registration* next;
        void* handler;
    };
    Registration registration_{};
#endif
    Cleanup cleanup_ = nullptr;
    void* context_ = nullptr;
    bool linked_ = false;
};

#if !(defined(_WIN32) && defined(__i386__))

inline void UnwindFrame::Link(Cleanup cleanup, void* context) noexcept
{
    cleanup_ = cleanup;
    context_ = context;
    linked_ = true;
}

inline void UnwindFrame::Finish() noexcept { Unwound(this); }

#endif

#if !(defined(_WIN32) && defined(__x86_64__))
inline void* UnwindFrame::Call(void* (*body)(void*), void* argument) { return body(argument); }
#endif

inline void UnwindFrame::Unwound(UnwindFrame* frame) noexcept
{
    if (!frame->linked_) return;
    frame->linked_ = false;
    frame->cleanup_(frame->context_);
}

} // namespace numlet::platform

#endif
