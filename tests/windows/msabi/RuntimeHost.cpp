// A host of the Microsoft ABI on a run-time library of its own (ucrtbase,
// not the DLL's msvcrt), built with clang in Microsoft mode only:
//   - a getter that raises a system exception (RaiseException, as the
//     Microsoft compiler's throw does) inside fNumlet and fNumletNewIntoBuffer,
//     caught by the host: the library holds no lock afterwards (another
//     thread's fNumlet finishes within a time limit) and the host's
//     floating-point mode is its own again;
//   - the code page selected through the run-time (_setmbcp) is the host's
//     run-time's only; SetMultibyteCodePage selects the library's, and the
//     host's locale does not reach the library.
// Prints one line per check, "ok ..." or "FAILED ...", and exits 1 when a
// check failed.
#include "Numlet.h"

#include "HostInterfaces.h"
#include "HostSystem.h"

extern "C" {
__declspec(dllimport) int __cdecl _setmbcp(int codePage);
__declspec(dllimport) int __cdecl _getmbcp(void);
__declspec(dllimport) char* __cdecl setlocale(int category, const char* locale);
}

namespace {

const HostDword kHostException = 0xE0484F53;  // a code of the host's own
const int kLcAll = 0;

int failures = 0;

void Check(bool ok, const char* what)
{
    Line() << (ok ? "ok " : "FAILED ") << what;
    if (!ok) ++failures;
}

bool Same(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr) return a == b;
    while (*a != '\0' && *a == *b) ++a, ++b;
    return *a == *b;
}

// Decimal places, 20 of them; RaisingOptions raises in GetPrecision.
const Format kDecimals = {eRepDecimalPlaces, 20, 0, true, false, false, false, false, false};

class RaisingOptions final : public OptionsHost {
public:
    RaisingOptions() : OptionsHost(kDecimals) {}
    int GetPrecision() override
    {
        RaiseException(kHostException, 0, 0, nullptr);
        return OptionsHost::GetPrecision();
    }
};

// The host's mode while the exports run: round toward zero, and on 32-bit
// x86 an x87 precision of 24 bits.
unsigned Csr() { return __builtin_ia32_stmxcsr(); }
void SetCsr(unsigned csr) { __builtin_ia32_ldmxcsr(csr); }
#if defined(__i386__)
unsigned short X87()
{
    unsigned short control;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}
void SetX87(unsigned short control) { asm volatile("fldcw %0" : : "m"(control)); }
#endif

struct HostMode {
    unsigned csr;
    unsigned short x87;
};

HostMode ReadMode()
{
    HostMode mode{Csr() & 0xFFC0, 0};
#if defined(__i386__)
    mode.x87 = X87() & 0x0F3F;
#endif
    return mode;
}

HostMode SetHostMode()
{
    SetCsr((Csr() & ~0x6000u) | 0x6000u);
#if defined(__i386__)
    SetX87(static_cast<unsigned short>((X87() & ~0x0F00) | 0x0C00));
#endif
    return ReadMode();
}

void SetNearest()
{
    SetCsr(Csr() & ~0x6000u);
#if defined(__i386__)
    SetX87(static_cast<unsigned short>((X87() & ~0x0F00) | 0x0200));
#endif
}

const char* otherText = nullptr;

HostDword __stdcall OtherThread(void*)
{
    OptionsHost options(kDecimals);
    otherText = fNumlet(&options, 0.1);
    return 0;
}

void RaisingGetters()
{
    const char* const nearest = " 0.10000000000000001000";
    RaisingOptions raising;
    OptionsHost plain(kDecimals);
    char text[NUMLET_MIN_BUFFER_SIZE];

    const HostMode mode = SetHostMode();
    bool caught = false;
    __try {
        fNumlet(&raising, 0.1);
    } __except (1) {
        caught = true;
    }
    Check(caught, "the host catches its exception raised inside fNumlet");
    const HostMode afterFNumlet = ReadMode();
    caught = false;
    __try {
        fNumletNewIntoBuffer(&raising, 0.1, text, sizeof text, false);
    } __except (1) {
        caught = true;
    }
    Check(caught, "the host catches its exception raised inside fNumletNewIntoBuffer");
    const HostMode afterBuffer = ReadMode();
    Check(afterFNumlet.csr == mode.csr && afterFNumlet.x87 == mode.x87,
          "after fNumlet the host's floating-point mode is its own");
    Check(afterBuffer.csr == mode.csr && afterBuffer.x87 == mode.x87,
          "after fNumletNewIntoBuffer the host's floating-point mode is its own");

    // The store's lock is free: another thread's fNumlet finishes.
    HostHandle thread = CreateThread(nullptr, 0, &OtherThread, nullptr, 0, nullptr);
    const bool finished = WaitForSingleObject(thread, 5000) == kWaitObject0;
    Check(finished, "another thread's fNumlet finishes within 5 s");
    if (!finished) {
        Line() << "still blocked: the store's lock is held";
        ExitProcess(1);
    }
    CloseHandle(thread);
    Check(Same(otherText, nearest), "and writes the digits of round-to-nearest");
    Check(Same(fNumlet(&plain, 0.1), nearest), "this thread's fNumlet works on");
    fNumletIntoBuffer(0.1, eRepDecimalPlaces, 20, 0, 0, text, sizeof text);
    Check(Same(text, nearest), "fNumletIntoBuffer under the host's mode: round-to-nearest digits");
    SetNearest();
}

void SeparateRunTime()
{
    SetMultibyteCodePage(0);
    Check(_setmbcp(932) == 0 && _getmbcp() == 932, "the host's run-time selects page 932");
    Check(GetMultibyteCodePage() == 0, "the library's page stays 0");
    Check(SetMultibyteCodePage(932) == 0 && GetMultibyteCodePage() == 932,
          "SetMultibyteCodePage selects 932 for the library");
    NamesHost dots(Names{true, false, 0, false, true, true, 1, 1, ".", "."});
    char prefix[NUMLET_NAME_PART_SIZE], middle[16], suffix[NUMLET_NAME_PART_SIZE];
    // 0x95 0x2E is one character in 932: its trail byte is no separator.
    SplitObjectName(&dots, "A\x95.B.C", prefix, middle, suffix);
    Check(Same(prefix, "A\x95.B.") && Same(middle, "") && Same(suffix, "C"),
          "a split under 932 keeps the double-byte character whole");
    SetMultibyteCodePage(0);
    _setmbcp(0);

    const char* locale = setlocale(kLcAll, "German_Germany.1252");
    if (locale == nullptr) locale = setlocale(kLcAll, "de-DE");
    Line() << "host locale: " << (locale != nullptr ? locale : "(none)");
    char text[NUMLET_MIN_BUFFER_SIZE];
    fNumletIntoBuffer(1e12, eRepDecimalPlaces, 2, 0, 0, text, sizeof text);
    Check(Same(text, " 1.00e+12"), "the host's locale does not reach the library: \" 1.00e+12\"");
    setlocale(kLcAll, "C");
}

} // namespace

extern "C" int HostMain()
{
    RaisingGetters();
    SeparateRunTime();
    ExitProcess(failures == 0 ? 0 : 1);
}
