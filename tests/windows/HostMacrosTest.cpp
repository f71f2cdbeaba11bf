// A host that includes Numlet.h and numlet/numlet_c.h, and no Windows header
// itself, keeps the standard library's names: both declare HDC without
// <windows.h>, whose min and max macros would break std::min and std::max
// here. The C hosts of HostMacrosC.h check the C header from C99, with and
// without <windows.h> before it.
#include "Numlet.h"
#include "numlet/numlet_c.h"
#include "support/ShortenOptionsHost.h"
#include "windows/HostMacrosC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#if defined(min) || defined(max) || defined(_WINDOWS_) || defined(_WINDEF_)
#error "Numlet.h or numlet/numlet_c.h brought in the Windows headers"
#endif

TEST(HostMacros, StdMinAndMaxWorkBesideTheNameFunctions)
{
    ShortenOptionsHost options;
    const std::string name = "System.Unit.Group.Item";
    char out[64];
    // A null device context measures every text as 0 pixels wide, so the
    // name fits whatever the width.
    const int width = std::max(0, std::min(150, static_cast<int>(name.size())));
    bool shortened = true;
    BuildShortenedObjectName(&options, name.c_str(), HDC{}, width, out, sizeof out - 1, &shortened);
    EXPECT_EQ(std::string(out), name);
    EXPECT_FALSE(shortened);
}

TEST(HostMacros, CHostsWithAndWithoutTheWindowsHeaders)
{
    char out[64];
    // A null device context: every width 0, so the name fits.
    EXPECT_EQ(c_host_shorten_without_windows_h(out, sizeof out - 1), 0);
    EXPECT_STREQ(out, "System.Unit.Group.Item");
    EXPECT_EQ(c_host_measured_width_fits(out, sizeof out - 1), 0);
    EXPECT_STREQ(out, "A.B");
}
