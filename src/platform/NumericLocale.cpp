#include "platform/NumericLocale.h"

#include <atomic>
#include <cstring>
#include <new>

namespace numlet::platform {
namespace {

std::atomic<NumericLocale*> processLocale{nullptr};

} // namespace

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

NumericLocale* ProcessNumericLocale()
{
    return processLocale.load(std::memory_order_acquire);
}

void SetProcessNumericLocale(NumericLocale* locale)
{
    processLocale.store(locale, std::memory_order_release);
}

} // namespace numlet::platform
