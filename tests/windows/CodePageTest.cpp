// The code-page selection of the DLL is the run-time's multibyte code page,
// shared with the host.
#include "Numlet.h"
#include "numlet/CodePage.h"

#include <gtest/gtest.h>

#include <mbctype.h>

namespace {

struct RestoreSingleByte {
    ~RestoreSingleByte() { SetMultibyteCodePage(NUMLET_CODE_PAGE_SINGLE_BYTE); }
};

TEST(WindowsCodePage, HostAndLibraryShareTheRunTimeSelection)
{
    RestoreSingleByte restore;
    ASSERT_EQ(_setmbcp(932), 0);
    EXPECT_EQ(GetMultibyteCodePage(), 932);
    EXPECT_EQ(SetMultibyteCodePage(949), 0);
    EXPECT_EQ(_getmbcp(), 949);
    // A page the library does not know is refused and leaves the run-time's.
    EXPECT_EQ(SetMultibyteCodePage(1361), NUMLET_CODE_PAGE_ERROR);
    EXPECT_EQ(_getmbcp(), 949);
    // A single-byte page the host selects reads as the single-byte page.
    ASSERT_EQ(_setmbcp(1252), 0);
    EXPECT_EQ(GetMultibyteCodePage(), NUMLET_CODE_PAGE_SINGLE_BYTE);
}

} // namespace
