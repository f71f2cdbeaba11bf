// The floating-point mode of the numeric exports: their digits are defined
// as computed under round-to-nearest, so each export runs under a
// RoundToNearestScope, its first statement.
//
// The scope reads the caller's mode, a few instructions, and changes it
// only when it differs from the one the library computes under; it gives
// the caller its mode back, its exception flags included, when it ends.
// A CallerMode inside it puts the caller's mode back for a while: the host's
// getters run in it (format/CallerModeOptions.h).
//   x86 (SSE): MXCSR with round-to-nearest, no flush-to-zero, no
//     denormals-are-zero and every exception masked.
//   32-bit x86: besides, the x87 control word with round-to-nearest, every
//     exception masked and a precision of 53 or 64 bits (24 bits becomes 53).
//   elsewhere: <cfenv>'s rounding mode FE_TONEAREST.
#ifndef NUMLET_PLATFORM_FLOATINGPOINT_H
#define NUMLET_PLATFORM_FLOATINGPOINT_H

#if defined(__SSE__) || defined(__x86_64__)
#  define NUMLET_PLATFORM_MXCSR 1
#  include <xmmintrin.h>
#elif !defined(__i386__)
#  include <cfenv>
#endif

#include <cstdint>

namespace numlet::platform {

class RoundToNearestScope {
public:
    RoundToNearestScope() noexcept { Enter(); }
    ~RoundToNearestScope() { Restore(); }
    RoundToNearestScope(const RoundToNearestScope&) = delete;
    RoundToNearestScope& operator=(const RoundToNearestScope&) = delete;

    // Whether the caller's mode differed from the library's.
    bool Changed() const noexcept { return changed_; }

    // Whether the caller's mode already is the library's, so that a scope
    // would neither change nor restore anything: one read of each control
    // register and a compare.
    static bool CallerModeIsLibraryMode() noexcept
    {
        bool same = true;
#if defined(NUMLET_PLATFORM_MXCSR)
        same = (_mm_getcsr() & kCsrMode) == kCsrWanted;
#endif
#if defined(__i386__)
        std::uint16_t control;
        asm volatile("fnstcw %0" : "=m"(control));
        same = same && (control & kX87Check) == kX87Wanted;
#elif !defined(NUMLET_PLATFORM_MXCSR)
        same = std::fegetround() == FE_TONEAREST;
#endif
        return same;
    }

    // The caller's mode for the scope's lifetime; then the library's again.
    class CallerMode {
    public:
        explicit CallerMode(RoundToNearestScope& scope) noexcept : scope_(scope) { scope_.Restore(); }
        ~CallerMode() { scope_.Enter(); }
        CallerMode(const CallerMode&) = delete;
        CallerMode& operator=(const CallerMode&) = delete;

    private:
        RoundToNearestScope& scope_;
    };

private:
    void Enter() noexcept
    {
        changed_ = false;
#if defined(NUMLET_PLATFORM_MXCSR)
        callerCsr_ = _mm_getcsr();
        csrChanged_ = (callerCsr_ & kCsrMode) != kCsrWanted;
        if (csrChanged_) _mm_setcsr((callerCsr_ & ~kCsrMode) | kCsrWanted);
        changed_ = csrChanged_;
#endif
#if defined(__i386__)
        std::uint16_t control;
        asm volatile("fnstcw %0" : "=m"(control));
        x87Changed_ = (control & kX87Check) != kX87Wanted;
        if (x87Changed_) {
            // The whole environment, so that the caller gets its exception
            // flags back and none of the library's: a flag of an exception
            // the caller unmasked would trap at its next x87 instruction.
            asm volatile("fnstenv %0" : "=m"(x87Environment_));
            const auto wanted = static_cast<std::uint16_t>(
                (control & ~kX87Mode) | kX87Masks | kX87Precision53 | (control & kX87Precision64));
            asm volatile("fldcw %0" : : "m"(wanted));
            changed_ = true;
        }
#elif !defined(NUMLET_PLATFORM_MXCSR)
        callerRounding_ = std::fegetround();
        if (callerRounding_ != FE_TONEAREST) {
            std::fesetround(FE_TONEAREST);
            changed_ = true;
        }
#endif
    }

    void Restore() noexcept
    {
        if (!changed_) return;
#if defined(NUMLET_PLATFORM_MXCSR)
        if (csrChanged_) _mm_setcsr(callerCsr_);
#endif
#if defined(__i386__)
        if (x87Changed_) asm volatile("fldenv %0" : : "m"(x87Environment_));
#elif !defined(NUMLET_PLATFORM_MXCSR)
        std::fesetround(callerRounding_);
#endif
        changed_ = false;
    }

    bool changed_ = false;
#if defined(NUMLET_PLATFORM_MXCSR)
    // Flags (bits 0 to 5) are the caller's; the rest is the mode.
    static constexpr unsigned kCsrMode = 0xFFC0;
    static constexpr unsigned kCsrWanted = 0x1F80;
    unsigned callerCsr_ = 0;
    bool csrChanged_ = false;
#endif
#if defined(__i386__)
    // Exception masks (bits 0 to 5), precision (8, 9), rounding (10, 11).
    static constexpr std::uint16_t kX87Mode = 0x0F3F;
    static constexpr std::uint16_t kX87Masks = 0x003F;
    static constexpr std::uint16_t kX87Precision53 = 0x0200;
    static constexpr std::uint16_t kX87Precision64 = 0x0100;
    // Masks all set, rounding to nearest and the precision's upper bit set
    // (53 or 64 bits).
    static constexpr std::uint16_t kX87Check = 0x0E3F;
    static constexpr std::uint16_t kX87Wanted = 0x023F;
    struct X87Environment {
        std::uint32_t words[7];
    };
    X87Environment x87Environment_;
    bool x87Changed_ = false;
#elif !defined(NUMLET_PLATFORM_MXCSR)
    int callerRounding_ = FE_TONEAREST;
#endif
};

} // namespace numlet::platform

#endif
