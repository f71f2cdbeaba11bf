// The code-page selection of the DLL is the run-time's multibyte code page,
// shared with the host.
#include "Numlet.h"
#include "numlet/CodePage.h"
#include "support/ShortenOptionsHost.h"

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

// UTF-8 is selected whether or not the run-time takes 65001; a page the
// host selects later with _setmbcp is followed again.
TEST(WindowsCodePage, Utf8SelectionAndTheHostsLaterPage)
{
    RestoreSingleByte restore;
    ASSERT_EQ(_setmbcp(1252), 0);
    ASSERT_EQ(SetMultibyteCodePage(NUMLET_CODE_PAGE_UTF8), 0);
    EXPECT_EQ(GetMultibyteCodePage(), NUMLET_CODE_PAGE_UTF8);
    const int runTime = _getmbcp();
    EXPECT_TRUE(runTime == 1252 || runTime == NUMLET_CODE_PAGE_UTF8) << runTime;

    // The name functions walk UTF-8: "\xC2\xB7" is one separator, and the
    // lone "\xB7" is none.
    ShortenOptionsHost options;
    options.prefixSeparators = "\xC2\xB7";
    options.suffixSeparators = "\xC2\xB7";
    char prefix[16], middle[16], suffix[16];
    SplitObjectName(&options, "a\xC2\xB7" "b\xB7" "c\xC2\xB7" "d", prefix, middle, suffix);
    EXPECT_STREQ(prefix, "a\xC2\xB7");
    EXPECT_STREQ(middle, "b\xB7" "c");
    EXPECT_STREQ(suffix, "\xC2\xB7" "d");

    ASSERT_EQ(_setmbcp(932), 0);
    EXPECT_EQ(GetMultibyteCodePage(), 932) << "the host's page holds again";

    ASSERT_EQ(SetMultibyteCodePage(NUMLET_CODE_PAGE_UTF8), 0);
    EXPECT_EQ(SetMultibyteCodePage(949), 0);
    EXPECT_EQ(GetMultibyteCodePage(), 949);
    EXPECT_EQ(_getmbcp(), 949);
}

} // namespace
