// A host that includes Numlet.h, and no Windows header itself, keeps the
// standard library's names: Numlet.h declares HDC without <windows.h>, whose
// min and max macros would break std::min and std::max here.
#include "Numlet.h"
#include "support/ShortenOptionsHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#if defined(min) || defined(max) || defined(_WINDOWS_) || defined(_WINDEF_)
#error "Numlet.h brought in the Windows headers"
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
