// What the Microsoft-ABI hosts use of Windows, declared by hand instead of
// from a system header, and their output: lines written to standard output
// with WriteFile. No run-time library is linked, so the few routines a
// compiler may call on its own (memset, memcpy, _fltused, the pure-virtual
// trap) are defined here.
#ifndef NUMLET_TESTS_HOST_SYSTEM_H
#define NUMLET_TESTS_HOST_SYSTEM_H

#include <stddef.h>

#define HOST_IMPORT extern "C" __declspec(dllimport)

typedef void* HostHandle;
typedef unsigned long HostDword;

HOST_IMPORT HostHandle __stdcall GetStdHandle(HostDword which);
HOST_IMPORT int __stdcall WriteFile(HostHandle file, const void* bytes, HostDword count,
                                    HostDword* written, void* overlapped);
HOST_IMPORT __declspec(noreturn) void __stdcall ExitProcess(unsigned int code);
HOST_IMPORT HostHandle __stdcall LoadLibraryA(const char* name);
HOST_IMPORT void* __stdcall GetProcAddress(HostHandle module, const char* name);
HOST_IMPORT HostHandle __stdcall CreateThread(void* attributes, size_t stackSize,
                                              HostDword(__stdcall* start)(void*),
                                              void* parameter, HostDword flags,
                                              HostDword* id);
HOST_IMPORT HostDword __stdcall WaitForSingleObject(HostHandle handle, HostDword milliseconds);
HOST_IMPORT int __stdcall CloseHandle(HostHandle handle);
HOST_IMPORT void __stdcall RaiseException(HostDword code, HostDword flags, HostDword count,
                                          const void* arguments);

HOST_IMPORT HDC __stdcall CreateCompatibleDC(HDC dc);
HOST_IMPORT int __stdcall DeleteDC(HDC dc);
HOST_IMPORT void* __stdcall CreateFontA(int height, int width, int escapement, int orientation,
                                        int weight, HostDword italic, HostDword underline,
                                        HostDword strikeOut, HostDword charSet,
                                        HostDword outPrecision, HostDword clipPrecision,
                                        HostDword quality, HostDword pitchAndFamily,
                                        const char* face);
HOST_IMPORT void* __stdcall SelectObject(HDC dc, void* object);
HOST_IMPORT int __stdcall DeleteObject(void* object);

const HostDword kStdOutput = static_cast<HostDword>(-11);
const HostDword kWaitObject0 = 0;

extern "C" {
int _fltused = 0;
void* memset(void* target, int byte, size_t count)
{
    volatile unsigned char* bytes = static_cast<unsigned char*>(target);
    while (count-- > 0) *bytes++ = static_cast<unsigned char>(byte);
    return target;
}
void* memcpy(void* target, const void* source, size_t count)
{
    volatile unsigned char* to = static_cast<unsigned char*>(target);
    const unsigned char* from = static_cast<const unsigned char*>(source);
    while (count-- > 0) *to++ = *from++;
    return target;
}
// Called only through a vtable slot that no host leaves pure.
void __cxa_pure_virtual() { ExitProcess(3); }
int __cdecl _purecall() { ExitProcess(3); }
}

// Output is collected in one line and written at its end.
class Line {
public:
    Line& operator<<(const char* text)
    {
        if (text == nullptr) text = "(null)";
        while (*text != '\0' && used_ < sizeof bytes_ - 2) bytes_[used_++] = *text++;
        return *this;
    }
    // 32-bit arithmetic only: a 64-bit division would call a run-time
    // helper.
    Line& operator<<(unsigned value)
    {
        char digits[12];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        char text[2] = {0, 0};
        while (count > 0) {
            text[0] = digits[--count];
            *this << text;
        }
        return *this;
    }
    Line& operator<<(int value)
    {
        if (value < 0) *this << "-";
        return *this << (value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value));
    }
    Line& operator<<(bool value) { return *this << (value ? "true" : "false"); }
    // A text between brackets, so that blanks at either end show.
    Line& Quoted(const char* text) { return *this << "[" << text << "]"; }
    ~Line()
    {
        bytes_[used_++] = '\n';
        HostDword written = 0;
        WriteFile(GetStdHandle(kStdOutput), bytes_, static_cast<HostDword>(used_), &written,
                  nullptr);
    }

private:
    char bytes_[1600];
    size_t used_ = 0;
};

#endif
