// The numeric locale: the decimal point of the locale-aware prints, so that
// they write "." whatever the host's locale settings are.
#ifndef NUMLET_PLATFORM_NUMERICLOCALE_H
#define NUMLET_PLATFORM_NUMERICLOCALE_H

#include <atomic>

namespace numlet::platform {

struct NumericLocale {
    char decimalPoint;
};

// Makes the numeric category of the named locale; null for a name we do not
// know. "English" (and "C") have the point ".".
NumericLocale* CreateNumericLocale(const char* name);
void FreeNumericLocale(NumericLocale* locale);

namespace detail {
extern std::atomic<NumericLocale*> processLocale;
} // namespace detail

// The process-wide handle, set at load and cleared at unload; null before.
// Inline: the direct fixed texts read it on every call.
inline NumericLocale* ProcessNumericLocale()
{
    return detail::processLocale.load(std::memory_order_acquire);
}
void SetProcessNumericLocale(NumericLocale* locale);

// The point a locale-aware print writes: the locale's, "." without one.
inline char DecimalPoint(const NumericLocale* locale)
{
    return locale != nullptr ? locale->decimalPoint : '.';
}

// The decimal point of the process's current C locale, for the one print
// that follows it.
char CurrentDecimalPoint();

} // namespace numlet::platform

#endif
