/*
 * Makes and frees numeric locale handles, holds the process-wide one in an atomic pointer and
 * reads the C library's own decimal point. The pointer does not own its handle: storing another
 * frees nothing, so a handle must be replaced there before FreeNumericLocale deletes it.
 */
#include "platform/NumericLocale.h"

#include <atomic>
#include <cstring>
#include <new>

#if defined(_WIN32)
#include <clocale>
#else
#include <langinfo.h>
#endif

namespace numlet::platform {
namespace detail {

std::atomic<NumericLocale*> processLocale{nullptr};

} // namespace detail

NumericLocale* CreateNumericLocale(const char* name)
{
    if (name == nullptr) return nullptr;
    if (std::strcmp(name, "English") != 0 && std::strcmp(name, "C") != 0) return nullptr;
    return new (std::nothrow) NumericLocale{'.'};
}

void FreeNumericLocale(NumericLocale* locale)
{
    delete locale;
}

void SetProcessNumericLocale(NumericLocale* locale)
{
    detail::processLocale.store(locale, std::memory_order_release);
}

char CurrentDecimalPoint()
{
#if defined(_WIN32)
    const char* point = std::localeconv()->decimal_point;
#else
    const char* point = nl_langinfo(RADIXCHAR);
#endif
    // A point of several bytes is cut to its first.
    return point != nullptr && point[0] != '\0' ? point[0] : '.';
}

} // namespace numlet::platform
