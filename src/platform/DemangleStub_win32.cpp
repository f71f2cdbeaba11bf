// Numlet.dll links the C++ run-time statically, and the run-time's terminate
// handler demangles the type of the exception it reports: that pulls the
// whole demangler and the formatted-printing code it uses into the DLL, more
// than a quarter of it. The library itself never demangles. This definition
// takes the demangler's place in the DLL only (tests and tools keep the real
// one): it declines every name, and the terminate handler then reports the
// type by its mangled name, as it does for any name it cannot demangle.
#include <cxxabi.h>

#include <cstddef>

namespace __cxxabiv1 {

extern "C" char* __cxa_demangle(const char*, char*, std::size_t*, int* status)
{
    if (status) {
        *status = -2; // "not a valid name under the mangling rules"
    }
    return nullptr;
}

} // namespace __cxxabiv1
