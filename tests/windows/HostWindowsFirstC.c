/* A C99 host that includes <windows.h> before numlet/numlet_c.h: HDC is
   then the Windows headers' own, and the C header declares it no second
   time (C99 allows no repeated typedef). */
#include <windows.h>

#include "numlet/numlet_c.h"

#include "HostMacrosC.h"

int c_host_measured_width_fits(char* out, unsigned size)
{
    struct numlet_name_options options = {0};
    HDC dc = CreateCompatibleDC(NULL);
    int shortened = 1;
    options.shortening_enabled = 1;
    numlet_shorten(&options, "A.B", dc, 1000, out, size, &shortened);
    DeleteDC(dc);
    return shortened;
}
