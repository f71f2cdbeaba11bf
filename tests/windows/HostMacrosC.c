/* A C99 host of numlet/numlet_c.h that includes no Windows header itself:
   the C header declares HDC without <windows.h>, as Numlet.h does. */
#include "numlet/numlet_c.h"

#if defined(min) || defined(max) || defined(_WINDOWS_) || defined(_WINDEF_)
#error "numlet/numlet_c.h brought in the Windows headers"
#endif

#include "HostMacrosC.h"

int c_host_shorten_without_windows_h(char* out, unsigned size)
{
    struct numlet_name_options options = {0};
    HDC none = NULL;
    int shortened = 1;
    options.shortening_enabled = 1;
    numlet_shorten(&options, "System.Unit.Group.Item", none, 150, out, size, &shortened);
    return shortened;
}
